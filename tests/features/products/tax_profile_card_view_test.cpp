/*
 * Checks how taxProfileCardView turns a tax profile into the texts, colours and allowed actions of
 * its card. It is called directly with plain values, so no widget is built.
 */
#include "features/products/presentation/tax_profile_card_view.h"
#include "l10n/localizations_of.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Two made-up colours that differ from each other and from the fixed badge colours, so a result
// shows which argument it came from.
constexpr QRgb kPrimary = 0xFF112233;
constexpr QRgb kOutline = 0xFF445566;

const AppLocalizations& en() {
    return localizationsOf(nullptr);
}

TEST(TaxProfileCardView, TheTypeBadgeNamesAndColoursEachKind) {
    struct Case {
        const char* taxType;
        QString label;
        QRgb colour;
    };
    // VAT takes the primary colour passed in, while GST, sales tax and excise have colours of
    // their own. A type outside these four, here "tourism_levy", gets the custom label and the
    // outline colour.
    const Case cases[] = {
        {"vat", QStringLiteral("VAT"), kPrimary},
        {"gst", QStringLiteral("GST"), 0xFF2E7D32},
        {"sales_tax", en().productsTaxprofilesSalesTax(), 0xFF1565C0},
        {"excise", en().productsTaxprofilesExcise(), 0xFF6A1B9A},
        {"tourism_levy", en().staffCustom(), kOutline},
    };
    for (const Case& c : cases) {
        PosTaxProfile profile;
        profile.taxType = c.taxType;
        const TaxProfileCardView view = taxProfileCardView(en(), profile, false, kPrimary, kOutline);
        EXPECT_EQ(view.typeLabel, c.label) << c.taxType;
        EXPECT_EQ(view.typeColour, c.colour) << c.taxType;
    }
}

TEST(TaxProfileCardView, TheDefaultProfileCannotBeDeletedAndOnlyAnActiveOtherOneOffersToBecomeIt) {
    struct Case {
        bool active;
        bool isDefault;
        bool offersSetDefault;
        bool deletable;
    };
    // Deleting depends only on not being the default, so an inactive profile can still be deleted.
    // Becoming the default also needs the profile to be active.
    const Case cases[] = {
        {true, false, true, true},
        {false, false, false, true},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        PosTaxProfile profile;
        profile.code = "vat16";
        profile.isActive = c.active;
        const TaxProfileCardView view = taxProfileCardView(en(), profile, c.isDefault, kPrimary, kOutline);
        EXPECT_EQ(view.offersSetDefault, c.offersSetDefault) << c.active << c.isDefault;
        EXPECT_EQ(view.deletable, c.deletable) << c.active << c.isDefault;
        EXPECT_EQ(view.statusLabel, c.active ? en().suppliersActive() : en().commonInactive());
        // The badge shows the code in capitals, while the third detail row keeps it as stored.
        EXPECT_EQ(view.code, QStringLiteral("VAT16"));
        EXPECT_EQ(view.details[2].second, QStringLiteral("vat16"));
    }
}

}  // namespace
}  // namespace nelvo
