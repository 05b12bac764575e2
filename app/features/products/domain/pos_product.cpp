/*
 * Turns a service reply or a stored record into a product with its barcodes, units, variants,
 * modifier groups and branch settings, and derives changed copies. fromApi makes the judgements:
 * it builds the plain barcode list, decides whether the price can be used and notes whether a cost
 * was sent. fromJson takes those results from their stored fields without repeating the checks, so
 * the flags must travel with the product. copyWith treats related fields separately and leaves
 * their agreement to the caller.
 */
#include "features/products/domain/pos_product.h"

#include "core/json/json_api_read.h"

#include "core/logging/nelvo_logger.h"
#include "core/json/local_json_reader.h"
#include "features/products/domain/product_field_limits.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

namespace {

// Built on the first call and reused afterwards, so it does not depend on the order in which
// static objects of different source files are set up.
const NelvoLogger& productLogger() {
    static const NelvoLogger log("PosProduct");
    return log;
}

}  // namespace

PosProduct PosProduct::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosProduct p;
    p.id = r.text("id");
    p.storeId = r.text("store_id");
    p.categoryId = r.optionalText("category_id");
    p.taxProfileId = r.optionalText("tax_profile_id");
    p.centralCatalogItemId = r.optionalText("central_catalog_item_id");
    // The same fallback stands in fromJson; change both together, or a product would get a
    // different source depending on where it was read.
    p.sourceType = r.text("source_type", "store_native");
    p.name = r.text("name");
    // Products take no names from their metadata, unlike units and variants.
    p.localizedName = r.stringMap("localized_name");
    p.description = r.optionalText("description");
    p.sku = r.optionalText("sku");
    p.localReferenceCode = r.optionalText("local_reference_code");
    // Taken from its own key, not from the barcode record marked as primary, so the two can
    // differ.
    p.primaryBarcode = r.optionalText("primary_barcode");
    p.brandName = r.optionalText("brand_name");
    p.subcategoryName = r.optionalText("subcategory_name");
    p.tags = r.stringList("tags");
    // The records must be read first, as the plain list below is built from them.
    p.barcodeDetails = r.recordList<PosBarcode>("barcodes");
    p.barcodes.reserve(p.barcodeDetails.size());
    for (const PosBarcode& code : p.barcodeDetails) {
        // Takes the code as entered, not the normalised form, one entry per record in the same
        // order and with duplicates kept: records "11 1" and "222" give "11 1" and "222". A lookup
        // has to normalise these texts itself.
        p.barcodes.push_back(code.barcode);
    }
    p.media = r.valueMap("media");
    // The four unit codes are kept as stated; a missing sale, purchase or inventory unit is not
    // filled in from the base unit here.
    p.baseUnitCode = r.optionalText("base_unit_code");
    p.saleUnitCode = r.optionalText("sale_unit_code");
    p.purchaseUnitCode = r.optionalText("purchase_unit_code");
    p.inventoryUnitCode = r.optionalText("inventory_unit_code");
    p.quantityPrecision = r.wholeNumber("quantity_precision", 0);
    p.trackInventory = r.flagOff("track_inventory");
    p.isCustomizable = r.flagOff("is_customizable");
    p.isSellable = r.flagOn("is_sellable");
    p.isActive = r.flagOn("is_active");
    // Fetched raw, unlike the other amounts, because the test below has to tell a null price from
    // one that is present but cannot be used.
    const Json& price = r.value("price");
    const std::optional<std::int64_t> priceMinor = json_api::readableMinor(price);
    // Read as the price field would take it: never below nothing nor above what it can hold.
    if (price.is_null() || (priceMinor && *priceMinor >= 0 && *priceMinor <= kProductMoneyLimitMinor)) {
        // Reached with a null price or an amount from 0 up to and including the limit. A null
        // price with no readable amount becomes 0 and is not flagged, while -250 or the limit plus
        // 1 goes to the other branch.
        p.priceMinor = priceMinor.value_or(0);
    } else {
        // Kept, so the catalogue still lists it, but never sold for nothing or below nothing.
        p.priceUnreadable = true;
        // The log entry needs the id, which is why the id has to be read before the price.
        // priceMinor is not assigned on this path, so the flag and not the amount tells that the
        // price is unknown.
        productLogger().warning("product_price_unreadable", Json{{"product_id", p.id}});
    }
    p.compareAtPriceMinor = r.optionalMoney("compare_at_price");
    // Read whether or not the key is there, so the amount means something only together with
    // costVisible.
    p.costMinor = r.money("cost");
    // A withheld cost comes without the key; a null cost is still a stated one.
    p.costVisible = r.has("cost");
    p.stockOnHand = r.real("stock_on_hand");
    p.stockThresholdLow = r.real("stock_threshold_low");
    // The upper threshold may be absent, which differs from a threshold of 0; the lower one is
    // always a number.
    p.stockThresholdHigh = r.optionalReal("stock_threshold_high");
    p.expiryDate = r.date("expiry_date");
    p.importantDates = r.recordList<PosImportantDate>("important_dates");
    // The full category sits beside categoryId, and nothing here checks that the two name the same
    // one. The tax profile and its id are held the same way.
    p.category = r.nested<PosCategory>("category");
    p.taxProfile = r.nested<PosTaxProfile>("tax_profile");
    p.units = r.recordList<PosUnit>("units");
    p.variants = r.recordList<PosVariant>("variants");
    p.packagingLevels = r.recordList<PosPackagingLevel>("packaging_levels");
    p.modifierGroups = r.recordList<PosModifierGroup>("modifier_groups");
    p.branchSettings = r.recordList<PosBranchAvailability>("branch_settings");
    p.attributes = r.valueMap("attributes");
    p.inheritedSnapshot = r.valueMap("inherited_snapshot");
    p.overrideMap = r.valueMap("override_map");
    p.lastSyncedAt = r.date("last_synced_at");
    return p;
}

// Reads the camelCase stored form. Money is in whole minor units here, and the range test and
// warning of fromApi are not repeated.
PosProduct PosProduct::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosProduct p;
    p.id = r.requiredText("id");
    p.storeId = r.requiredText("storeId");
    p.categoryId = r.optionalText("categoryId");
    p.taxProfileId = r.optionalText("taxProfileId");
    p.centralCatalogItemId = r.optionalText("centralCatalogItemId");
    p.sourceType = r.text("sourceType", "store_native");
    p.name = r.requiredText("name");
    p.localizedName = r.textMap("localizedName");
    p.description = r.optionalText("description");
    p.sku = r.optionalText("sku");
    p.localReferenceCode = r.optionalText("localReferenceCode");
    p.primaryBarcode = r.optionalText("primaryBarcode");
    p.brandName = r.optionalText("brandName");
    p.subcategoryName = r.optionalText("subcategoryName");
    p.tags = r.textList("tags");
    // Plain codes and barcode records are stored and read separately, so a product stored with
    // codes but no records keeps its codes.
    p.barcodes = r.textList("barcodes");
    p.barcodeDetails = r.recordList<PosBarcode>("barcodeDetails");
    p.media = r.valueMap("media");
    p.baseUnitCode = r.optionalText("baseUnitCode");
    p.saleUnitCode = r.optionalText("saleUnitCode");
    p.purchaseUnitCode = r.optionalText("purchaseUnitCode");
    p.inventoryUnitCode = r.optionalText("inventoryUnitCode");
    p.quantityPrecision = r.wholeNumber("quantityPrecision", 0);
    p.trackInventory = r.flag("trackInventory", false);
    p.isCustomizable = r.flag("isCustomizable", false);
    p.isSellable = r.flag("isSellable", true);
    p.isActive = r.flag("isActive", true);
    p.priceMinor = r.wholeNumber64("priceMinor", 0);
    // Brings back the verdict fromApi reached. Without this flag, a product whose price could not
    // be read would return from storage looking like one with an ordinary price.
    p.priceUnreadable = r.flag("priceUnreadable", false);
    p.compareAtPriceMinor = r.optionalWholeNumber64("compareAtPriceMinor");
    p.costMinor = r.wholeNumber64("costMinor", 0);
    // A stored product without the flag counts as having a visible cost, whereas fromApi decides
    // by the presence of the cost key. Someone storing a product with a withheld cost must
    // therefore store the false flag too.
    p.costVisible = r.flag("costVisible", true);
    p.stockOnHand = r.real("stockOnHand", 0);
    p.stockThresholdLow = r.real("stockThresholdLow", 0);
    p.stockThresholdHigh = r.optionalReal("stockThresholdHigh");
    p.expiryDate = r.optionalDateTime("expiryDate");
    p.importantDates = r.recordList<PosImportantDate>("importantDates");
    p.category = r.nestedRecord<PosCategory>("category");
    p.taxProfile = r.nestedRecord<PosTaxProfile>("taxProfile");
    p.units = r.recordList<PosUnit>("units");
    p.variants = r.recordList<PosVariant>("variants");
    p.packagingLevels = r.recordList<PosPackagingLevel>("packagingLevels");
    p.modifierGroups = r.recordList<PosModifierGroup>("modifierGroups");
    p.branchSettings = r.recordList<PosBranchAvailability>("branchSettings");
    p.attributes = r.valueMap("attributes");
    p.inheritedSnapshot = r.valueMap("inheritedSnapshot");
    p.overrideMap = r.valueMap("overrideMap");
    p.lastSyncedAt = r.optionalDateTime("lastSyncedAt");
    return p;
}

// Fills a default product field by field, so a member forgotten here would be reset in every copy
// instead of carried over. Fields that can be absent go through applyTo, the others through
// replaced.
PosProduct PosProduct::copyWith(const Changes& changes) const {
    PosProduct copy;
    copy.id = replaced(id, changes.id);
    copy.storeId = replaced(storeId, changes.storeId);
    copy.categoryId = changes.categoryId.applyTo(categoryId);
    copy.taxProfileId = changes.taxProfileId.applyTo(taxProfileId);
    copy.centralCatalogItemId = changes.centralCatalogItemId.applyTo(centralCatalogItemId);
    copy.sourceType = replaced(sourceType, changes.sourceType);
    copy.name = replaced(name, changes.name);
    copy.localizedName = replaced(localizedName, changes.localizedName);
    copy.description = changes.description.applyTo(description);
    copy.sku = changes.sku.applyTo(sku);
    copy.localReferenceCode = changes.localReferenceCode.applyTo(localReferenceCode);
    copy.primaryBarcode = changes.primaryBarcode.applyTo(primaryBarcode);
    copy.brandName = changes.brandName.applyTo(brandName);
    copy.subcategoryName = changes.subcategoryName.applyTo(subcategoryName);
    copy.tags = replaced(tags, changes.tags);
    // The plain codes and the barcode records change independently. Passing new records alone
    // leaves the old codes in place, so name both to keep them in step.
    copy.barcodes = replaced(barcodes, changes.barcodes);
    copy.barcodeDetails = replaced(barcodeDetails, changes.barcodeDetails);
    copy.media = replaced(media, changes.media);
    copy.baseUnitCode = changes.baseUnitCode.applyTo(baseUnitCode);
    copy.saleUnitCode = changes.saleUnitCode.applyTo(saleUnitCode);
    copy.purchaseUnitCode = changes.purchaseUnitCode.applyTo(purchaseUnitCode);
    copy.inventoryUnitCode = changes.inventoryUnitCode.applyTo(inventoryUnitCode);
    copy.quantityPrecision = replaced(quantityPrecision, changes.quantityPrecision);
    copy.trackInventory = replaced(trackInventory, changes.trackInventory);
    copy.isCustomizable = replaced(isCustomizable, changes.isCustomizable);
    copy.isSellable = replaced(isSellable, changes.isSellable);
    copy.isActive = replaced(isActive, changes.isActive);
    copy.priceMinor = replaced(priceMinor, changes.priceMinor);
    // A new price does not clear the flag: naming only priceMinor = 500 on a flagged product gives
    // 500 with priceUnreadable still true. Name the flag as well when the new price is known to be
    // good.
    copy.priceUnreadable = replaced(priceUnreadable, changes.priceUnreadable);
    copy.compareAtPriceMinor = changes.compareAtPriceMinor.applyTo(compareAtPriceMinor);
    copy.costMinor = replaced(costMinor, changes.costMinor);
    copy.costVisible = replaced(costVisible, changes.costVisible);
    copy.stockOnHand = replaced(stockOnHand, changes.stockOnHand);
    copy.stockThresholdLow = replaced(stockThresholdLow, changes.stockThresholdLow);
    copy.stockThresholdHigh = changes.stockThresholdHigh.applyTo(stockThresholdHigh);
    copy.expiryDate = changes.expiryDate.applyTo(expiryDate);
    copy.importantDates = replaced(importantDates, changes.importantDates);
    // Clearing or changing categoryId does not touch this record, nor the other way round; a move
    // to another category has to name both. The same holds for the tax profile.
    copy.category = changes.category.applyTo(category);
    copy.taxProfile = changes.taxProfile.applyTo(taxProfile);
    // Lists are replaced whole. To change one unit, pass the full list with that unit altered, as
    // a list of one would drop the rest.
    copy.units = replaced(units, changes.units);
    copy.variants = replaced(variants, changes.variants);
    copy.packagingLevels = replaced(packagingLevels, changes.packagingLevels);
    copy.modifierGroups = replaced(modifierGroups, changes.modifierGroups);
    copy.branchSettings = replaced(branchSettings, changes.branchSettings);
    copy.attributes = replaced(attributes, changes.attributes);
    copy.inheritedSnapshot = replaced(inheritedSnapshot, changes.inheritedSnapshot);
    copy.overrideMap = replaced(overrideMap, changes.overrideMap);
    copy.lastSyncedAt = changes.lastSyncedAt.applyTo(lastSyncedAt);
    return copy;
}

// The result is meant for fromJson; fromApi looks for other keys, such as "store_id" where the
// stored form has "storeId".
Json PosProduct::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosProduct::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosProduct::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
