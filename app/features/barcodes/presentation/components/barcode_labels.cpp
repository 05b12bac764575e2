/*
 * Turns barcode wire values into localized texts for lists and sheets. The label functions compare
 * against a fixed set of strings and fall back to the value itself, so their result is never an
 * error. The two describe functions build on them, adding the name of the related variant, unit or
 * level after a bullet.
 */
#include "features/barcodes/presentation/components/barcode_labels.h"

#include "core/json/json_text.h"
#include "l10n/app_localizations.h"

namespace nelvo {

namespace {

const QString kBullet = QStringLiteral(" \u2022 ");

// Passes the length explicitly because a string_view need not end in a null character. The bytes
// are read as UTF-8, and the returned QString owns its copy.
QString asIs(std::string_view value) {
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

}  // namespace

// Matching is exact, punctuation included: "ITF-14" gets its localized text, while "ITF14" falls
// through and is displayed as "ITF14". A new type needs a branch here, or users see its wire
// value.
QString barcodeTypeLabel(const AppLocalizations& texts, std::string_view value) {
    if (value == "EAN13")
        return texts.barcodeManagerTypeEan13();
    if (value == "UPC")
        return texts.barcodeManagerTypeUpc();
    if (value == "Code128")
        return texts.barcodeManagerTypeCode128();
    if (value == "GS1-128")
        return texts.barcodeManagerTypeGs1128();
    if (value == "ITF-14")
        return texts.barcodeManagerTypeItf14();
    if (value == "QR")
        return texts.barcodeManagerTypeQr();
    return asIs(value);
}

QString barcodePurposeLabel(const AppLocalizations& texts, std::string_view value) {
    if (value == "sale")
        return texts.barcodeManagerPurposeSale();
    if (value == "purchase")
        return texts.barcodeManagerPurposePurchase();
    if (value == "warehouse")
        return texts.barcodeManagerPurposeWarehouse();
    if (value == "internal")
        return texts.barcodeManagerPurposeInternal();
    if (value == "label")
        return texts.barcodeManagerPurposeLabel();
    return asIs(value);
}

// The wire name "item_uom" maps to the unit of measure text, the same text that labels the unit
// drop-down in the sheets.
QString barcodeContextLabel(const AppLocalizations& texts, std::string_view value) {
    if (value == "item")
        return texts.barcodeManagerContextItem();
    if (value == "variant")
        return texts.barcodeManagerContextVariant();
    if (value == "item_uom")
        return texts.barcodeManagerContextUnitOfMeasure();
    if (value == "packaging_level")
        return texts.barcodeManagerContextPackagingLevel();
    return asIs(value);
}

QString barcodeSourceLabel(const AppLocalizations& texts, std::string_view value) {
    if (value == "external_standard")
        return texts.barcodeManagerSourceExternalStandard();
    if (value == "internal_generated")
        return texts.barcodeManagerSourceInternalGenerated();
    if (value == "supplier_provided")
        return texts.barcodeManagerSourceSupplierProvided();
    if (value == "customer_specific")
        return texts.barcodeManagerSourceCustomerSpecific();
    if (value == "scale_generated")
        return texts.barcodeManagerSourceScaleGenerated();
    return asIs(value);
}

// "custom" is a listed value with its own text and also the default of describePackagingLevel().
// An unlisted type is not turned into it but shown as written.
QString packagingTypeLabel(const AppLocalizations& texts, std::string_view value) {
    if (value == "unit")
        return texts.barcodeManagerPackagingTypeUnit();
    if (value == "pack")
        return texts.barcodeManagerPackagingTypePack();
    if (value == "carton")
        return texts.barcodeManagerPackagingTypeCarton();
    if (value == "pallet")
        return texts.barcodeManagerPackagingTypePallet();
    if (value == "custom")
        return texts.barcodeManagerPackagingTypeCustom();
    return asIs(value);
}

// The label comes from the context type and the name from whichever object the row carries, so the
// two are looked up independently. A barcode without a context type counts as "item".
QString describeBarcodeContext(const AppLocalizations& texts, const BarcodeManagerItem& item) {
    const QString context = barcodeContextLabel(texts, item.barcode.contextType.value_or("item"));
    // The order matters for rows with several objects: with both a packaging level "Box" and a
    // unit "Piece", the result ends in "Box" and the unit is not mentioned.
    if (item.packagingLevel) {
        return context + kBullet + QString::fromStdString(item.packagingLevel->name);
    }
    if (item.variant) {
        return context + kBullet + QString::fromStdString(item.variant->name);
    }
    if (item.unit) {
        return context + kBullet + QString::fromStdString(item.unit->name);
    }
    return context;
}

QString describePackagingLevel(const AppLocalizations& texts, const PosPackagingLevel& level,
                               const std::optional<PosUnit>& unit) {
    // The type lives in free-form metadata, so the key may be missing, which gives a null pointer,
    // or hold a JSON null. Both cases become "custom"; the pointer test must stay first because
    // is_null() dereferences it.
    const Json* type = level.metadata.find("packaging_type");
    const std::string value = type && !type->is_null() ? jsonValueText(*type) : std::string("custom");
    const QString label = packagingTypeLabel(texts, value);
    // The bullet is added together with the unit name, so a level without a unit ends cleanly
    // after its label.
    return unit ? label + kBullet + QString::fromStdString(unit->name) : label;
}

}  // namespace nelvo
