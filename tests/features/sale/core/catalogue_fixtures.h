#pragma once

#include "features/products/domain/pos_product.h"

#include <optional>

namespace nelvo::test {

// Models with every field set away from its default, so that a field lost or mixed up on the way
// through a JSON form shows.
inline DateTime fixtureTime(int day, bool utc) {
    return *DateTime::fromFields(2025, 3, day, 14, 30, 5, 123, 456, utc);
}

inline PosBarcode fullBarcode(const std::string& code) {
    PosBarcode b;
    b.id = "bc-" + code;
    b.storeProductId = "p-1";
    b.barcode = code;
    b.normalizedBarcode = code;
    b.barcodeType = "CODE128";
    b.sourceType = "internal_generated";
    b.purpose = "shelf";
    b.contextType = "variant";
    b.contextReference = "red";
    b.unitCode = "box";
    b.variantKey = "red";
    b.packagingLevelId = "pk-1";
    b.sourceOrigin = "import";
    b.isPrimary = true;
    b.isActive = false;
    b.archivedAt = fixtureTime(2, true);
    b.sortOrder = 3;
    b.metadata = JsonObject(Json{{"printed", 2}, {"tags", Json::array({"a", 1.5})}});
    return b;
}

inline PosUnit fullUnit() {
    PosUnit u;
    u.id = "u-box";
    u.code = "box";
    u.name = "Box";
    u.localizedName = {{"en", "Box"}, {"fr", "Boîte"}};
    u.unitType = "package";
    u.conversionFactor = 12.5;
    u.precision = 2;
    u.isBaseUnit = true;
    u.isSaleUnit = true;
    u.isPurchaseUnit = true;
    u.isInventoryUnit = true;
    u.isEnabled = false;
    u.sourceOrigin = "catalog";
    u.metadata = JsonObject(Json{{"note", "x"}});
    return u;
}

inline PosVariant fullVariant() {
    PosVariant v;
    v.id = "v-1";
    v.variantKey = "red";
    v.name = "Red";
    v.localizedName = {{"fr", "Rouge"}};
    v.optionValues = {{"colour", "red"}, {"size", "L"}};
    v.sku = "SKU-R";
    v.barcode = "111";
    v.primaryBarcode = "222";
    v.sourceOrigin = "store";
    v.priceAdjustmentMinor = -50;
    v.stockOnHand = 4.25;
    v.trackInventory = false;
    v.isDefault = true;
    v.isActive = false;
    v.metadata = JsonObject(Json{{"k", nullptr}});
    return v;
}

inline PosBranchAvailability fullBranch() {
    PosBranchAvailability b;
    b.branchId = "br-1";
    b.branchName = "Main";
    b.isActive = false;
    b.isSellable = false;
    b.priceOverrideMinor = 1500;
    b.compareAtPriceOverrideMinor = 0;
    b.stockOnHand = 9.5;
    b.stockThresholdLow = 2;
    return b;
}

inline PosCategory fullCategory() {
    PosCategory c;
    c.id = "cat-1";
    c.storeId = "s-1";
    c.parentId = "cat-0";
    c.name = "Drinks";
    c.localizedName = {{"pt", "Bebidas"}};
    c.slug = "drinks";
    c.sortOrder = 7;
    return c;
}

inline PosTaxProfile fullTaxProfile() {
    PosTaxProfile t;
    t.id = "tax-1";
    t.storeId = "s-1";
    t.code = "VAT";
    t.name = "VAT 16.5";
    t.taxType = "gst";
    t.rate = 16.5;
    t.isInclusive = true;
    t.isDefault = true;
    t.isActive = false;
    t.eisTaxRateId = "eis-9";
    return t;
}

inline PosModifierGroup fullModifierGroup() {
    PosModifierOption o;
    o.id = "opt-1";
    o.name = "Extra shot";
    o.localizedName = {{"fr", "Dose"}};
    o.priceAdjustmentMinor = 250;
    o.affectsInventory = true;
    o.isDefault = true;
    o.isActive = false;
    PosModifierGroup g;
    g.id = "grp-1";
    g.name = "Extras";
    g.localizedName = {{"fr", "Suppléments"}};
    g.isRequired = true;
    g.minSelect = 1;
    g.maxSelect = 3;
    g.allowsQuantity = true;
    g.options = {o, o};
    g.options[1].id = "opt-2";
    return g;
}

inline PosPackagingLevel fullPackagingLevel() {
    PosPackagingLevel p;
    p.id = "pk-1";
    p.storeId = "s-1";
    p.storeProductId = "p-1";
    p.code = "CTN";
    p.name = "Carton";
    p.description = "24 boxes";
    p.unitCode = "box";
    p.quantity = 24;
    p.baseQuantity = 288;
    p.priceOverrideMinor = 99900;
    p.isDefault = true;
    p.isSellable = false;
    p.isActive = false;
    p.sortOrder = 2;
    p.archivedAt = fixtureTime(3, false);
    p.metadata = JsonObject(Json{{"weight", 12.5}});
    return p;
}

inline PosImportantDate fullImportantDate() {
    PosImportantDate d;
    d.label = "Recall";
    d.date = fixtureTime(4, false);
    d.note = "Batch 7";
    return d;
}

inline PosProduct fullProduct() {
    PosProduct p;
    p.id = "p-1";
    p.storeId = "s-1";
    p.categoryId = "cat-1";
    p.taxProfileId = "tax-1";
    p.centralCatalogItemId = "cc-1";
    p.sourceType = "catalog_projection";
    p.name = "Coffee";
    p.localizedName = {{"fr", "Café"}, {"ar", "قهوة"}};
    p.description = "Ground";
    p.sku = "SKU-1";
    p.localReferenceCode = "LRC-1";
    p.primaryBarcode = "600100";
    p.brandName = "Brand";
    p.subcategoryName = "Hot";
    p.tags = {"hot", "ground"};
    p.barcodes = {"600100", "600101"};
    p.barcodeDetails = {fullBarcode("600100"), fullBarcode("600101")};
    p.media = JsonObject(Json{{"images", Json::array({Json{{"url", "a.png"}}})}});
    p.baseUnitCode = "piece";
    p.saleUnitCode = "box";
    p.purchaseUnitCode = "box";
    p.inventoryUnitCode = "piece";
    p.quantityPrecision = 3;
    p.trackInventory = true;
    p.isCustomizable = true;
    p.isSellable = false;
    p.isActive = false;
    p.priceMinor = 1999;
    p.compareAtPriceMinor = 2499;
    p.costMinor = 1250;
    p.costVisible = false;
    p.stockOnHand = 10.5;
    p.stockThresholdLow = 2.25;
    p.stockThresholdHigh = 100;
    p.expiryDate = fixtureTime(5, true);
    p.importantDates = {fullImportantDate()};
    p.category = fullCategory();
    p.taxProfile = fullTaxProfile();
    p.units = {fullUnit()};
    p.variants = {fullVariant()};
    p.packagingLevels = {fullPackagingLevel()};
    p.modifierGroups = {fullModifierGroup()};
    p.branchSettings = {fullBranch()};
    p.attributes = JsonObject(Json{{"origin", "MW"}});
    p.inheritedSnapshot = JsonObject(Json{{"name", "Coffee"}});
    p.overrideMap = JsonObject(Json{{"price", true}});
    p.lastSyncedAt = fixtureTime(6, true);
    return p;
}

}  // namespace nelvo::test
