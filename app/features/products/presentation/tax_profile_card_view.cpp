/*
 * Turns a tax profile into the plain values its card shows, with no widgets involved. The texts
 * come from the localizations, the badge from the kind of tax, and the offered actions from
 * whether the profile is active and the default.
 */
#include "features/products/presentation/tax_profile_card_view.h"

#include "features/products/domain/tax_profile_rules.h"

#include <tuple>

namespace nelvo {
namespace {

std::pair<QString, QRgb> typeBadge(const AppLocalizations& t, const std::string& taxType, QRgb primary,
                                   QRgb outline) {
    switch (taxTypeKind(taxType)) {
        case TaxTypeKind::vat:
            return {QStringLiteral("VAT"), primary};
        case TaxTypeKind::gst:
            return {QStringLiteral("GST"), 0xFF2E7D32};
        case TaxTypeKind::salesTax:
            return {t.productsTaxprofilesSalesTax(), 0xFF1565C0};
        case TaxTypeKind::excise:
            return {t.productsTaxprofilesExcise(), 0xFF6A1B9A};
        // A custom type leaves the switch and gets the neutral badge below. Without a default
        // case, a compiler can warn when a new kind is not handled.
        case TaxTypeKind::custom:
            break;
    }
    return {t.staffCustom(), outline};
}

}  // namespace

TaxProfileCardView taxProfileCardView(const AppLocalizations& t, const PosTaxProfile& profile, bool isDefault,
                                      QRgb primary, QRgb outline) {
    TaxProfileCardView view;
    view.rateSquare = taxRateSquareText(profile.rate);
    view.name = QString::fromStdString(profile.name);
    // Only the badge is in upper case; the details below show the code as stored, so "vat15"
    // appears as VAT15 here and as vat15 there.
    view.code = QString::fromStdString(profile.code).toUpper();
    std::tie(view.typeLabel, view.typeColour) = typeBadge(t, profile.taxType, primary, outline);
    view.inclusive = profile.isInclusive;
    view.global = isGlobalTaxProfile(profile);
    view.details = {{
        {t.productsTaxprofilesRate(), taxRateDetailText(profile.rate)},
        {t.productsTaxprofilesCalculation(),
         profile.isInclusive ? t.productsTaxprofilesTaxIncluded() : t.productsTaxprofilesTaxAdded()},
        {t.productCode(), QString::fromStdString(profile.code)},
    }};
    view.statusLabel = profile.isActive ? t.suppliersActive() : t.commonInactive();
    // An inactive profile cannot be made the default, and the current default can be neither
    // chosen again nor deleted.
    view.offersSetDefault = profile.isActive && !isDefault;
    view.deletable = !isDefault;
    return view;
}

}  // namespace nelvo
