/*
 * Writes a product and its nested lists as the JSON body of a save. Barcodes are settled first:
 * archived ones are dropped and the primary code is chosen from the rest. The body is then filled
 * key by key, with a small function for the entries of each list. Absent optional values go out as
 * null, so their keys stay in the body, while empty metadata of an entry is left out altogether.
 */
#include "features/products/domain/product_upsert_payload.h"

#include "core/money/money_minor.h"

#include <string>

namespace nelvo {
namespace {

// Only none becomes null; an empty text goes out as an empty text.
Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// None and zero stay apart: none gives null, 0 gives 0.0 and 1250 gives 12.5.
Json majorOrNull(const std::optional<std::int64_t>& minor) {
    return minor ? Json(MoneyMinor(*minor).toDouble()) : Json(nullptr);
}

// For amounts that are always set. Negative ones keep their sign, so a variant adjustment of -50
// goes out as -0.5.
Json major(std::int64_t minor) {
    return Json(MoneyMinor(minor).toDouble());
}

void addMetadataWhenPresent(Json& entry, const JsonObject& metadata) {
    if (!metadata.empty()) {
        entry["metadata"] = metadata.json();
    }
}

// archivedAt is not written, so the entry can't show that a code is archived. Archived codes have
// to be dropped before this is called.
Json barcodeEntry(const PosBarcode& code) {
    Json entry = Json::object();
    entry["barcode"] = code.barcode;
    entry["barcode_type"] = code.barcodeType;
    entry["source_type"] = code.sourceType;
    entry["purpose"] = code.purpose;
    entry["context_type"] = textOrNull(code.contextType);
    entry["unit_code"] = textOrNull(code.unitCode);
    entry["variant_key"] = textOrNull(code.variantKey);
    entry["packaging_level_id"] = textOrNull(code.packagingLevelId);
    entry["source_origin"] = textOrNull(code.sourceOrigin);
    entry["is_primary"] = code.isPrimary;
    entry["is_active"] = code.isActive;
    entry["sort_order"] = code.sortOrder;
    addMetadataWhenPresent(entry, code.metadata);
    return entry;
}

// The unit's id is not written, which leaves "code" to identify it.
Json unitEntry(const PosUnit& unit) {
    Json entry = Json::object();
    entry["code"] = unit.code;
    entry["name"] = unit.name;
    entry["localized_name"] = unit.localizedName.toJson();
    entry["unit_type"] = unit.unitType;
    // The stored factor goes out, not effectiveConversionFactor(), so a factor of 0 is sent as 0
    // and not as the 1 that prices and stock counts use.
    entry["conversion_factor"] = unit.conversionFactor;
    entry["precision"] = unit.precision;
    entry["is_base_unit"] = unit.isBaseUnit;
    entry["is_sale_unit"] = unit.isSaleUnit;
    entry["is_purchase_unit"] = unit.isPurchaseUnit;
    entry["is_inventory_unit"] = unit.isInventoryUnit;
    entry["is_enabled"] = unit.isEnabled;
    entry["source_origin"] = textOrNull(unit.sourceOrigin);
    addMetadataWhenPresent(entry, unit.metadata);
    return entry;
}

// The variant's id is not written; "variant_key" is the identifier sent, and it is null when the
// variant has none.
Json variantEntry(const PosVariant& variant) {
    Json entry = Json::object();
    entry["variant_key"] = textOrNull(variant.variantKey);
    entry["name"] = variant.name;
    entry["localized_name"] = variant.localizedName.toJson();
    entry["option_values"] = variant.optionValues.toJson();
    entry["sku"] = textOrNull(variant.sku);
    // A variant that PosVariant::fromApi read with only a "primary_barcode" has that code in both
    // fields, so it goes out under both keys.
    entry["barcode"] = textOrNull(variant.barcode);
    entry["primary_barcode"] = textOrNull(variant.primaryBarcode);
    entry["source_origin"] = textOrNull(variant.sourceOrigin);
    entry["price_adjustment"] = major(variant.priceAdjustmentMinor);
    entry["stock_on_hand"] = variant.stockOnHand;
    entry["track_inventory"] = variant.trackInventory;
    entry["is_default"] = variant.isDefault;
    entry["is_active"] = variant.isActive;
    addMetadataWhenPresent(entry, variant.metadata);
    return entry;
}

Json optionEntry(const PosModifierOption& option) {
    Json entry = Json::object();
    entry["name"] = option.name;
    entry["localized_name"] = option.localizedName.toJson();
    entry["price_adjustment"] = major(option.priceAdjustmentMinor);
    entry["affects_inventory"] = option.affectsInventory;
    entry["is_default"] = option.isDefault;
    entry["is_active"] = option.isActive;
    return entry;
}

Json groupEntry(const PosModifierGroup& group) {
    Json entry = Json::object();
    entry["name"] = group.name;
    entry["localized_name"] = group.localizedName.toJson();
    entry["is_required"] = group.isRequired;
    entry["min_select"] = group.minSelect;
    // Null says that no maximum is set, which a 0 would not.
    entry["max_select"] = group.maxSelect ? Json(*group.maxSelect) : Json(nullptr);
    entry["allows_quantity"] = group.allowsQuantity;
    // Starts as an array so that a group without options sends [] and not null. The options keep
    // their order.
    Json options = Json::array();
    for (const PosModifierOption& option : group.options) {
        options.push_back(optionEntry(option));
    }
    entry["options"] = std::move(options);
    return entry;
}

Json branchEntry(const PosBranchAvailability& branch) {
    Json entry = Json::object();
    entry["branch_id"] = branch.branchId;
    entry["is_active"] = branch.isActive;
    entry["is_sellable"] = branch.isSellable;
    // Null means the branch has no price of its own, while an override of 0 goes out as 0.0 and
    // remains an override.
    entry["price_override"] = majorOrNull(branch.priceOverrideMinor);
    entry["compare_at_price_override"] = majorOrNull(branch.compareAtPriceOverrideMinor);
    entry["stock_on_hand"] = branch.stockOnHand;
    entry["stock_threshold_low"] = branch.stockThresholdLow;
    return entry;
}

// Applies one of the entry functions to each item, in order. An empty vector gives [], since a
// default Json would be null.
template <typename T, typename Entry>
Json listOf(const std::vector<T>& items, Entry entry) {
    Json list = Json::array();
    for (const T& item : items) {
        list.push_back(entry(item));
    }
    return list;
}

}  // namespace

// The body is built only from the arguments, and neither of them is changed. Keys are written even
// when their value is none, so a caller that wants a key absent has to remove it.
Json buildProductUpsertPayloadFromSnapshot(const PosProduct& product,
                                           const std::optional<std::vector<PosBarcode>>& barcodes) {
    // A given but empty list counts as given: the body then has no barcodes, and the product's own
    // details are not used.
    const std::vector<PosBarcode>& given = barcodes ? *barcodes : product.barcodeDetails;
    // Holds pointers into the list chosen above, which saves copying the barcodes. They are valid
    // only while that list is unchanged, which holds for the length of this call.
    std::vector<const PosBarcode*> kept;
    kept.reserve(given.size());
    for (const PosBarcode& code : given) {
        if (!code.archivedAt) {
            kept.push_back(&code);
        }
    }
    // The first kept barcode that is marked primary and has a text wins. With an archived primary
    // "111", a primary with empty text and a primary "333", the result is "333".
    std::optional<std::string> primary;
    for (const PosBarcode* code : kept) {
        if (code->isPrimary && !code->barcode.empty()) {
            primary = code->barcode;
            break;
        }
    }
    // Without such a barcode the product's own primaryBarcode is sent, which may be none and then
    // goes out as null.
    if (!primary) {
        primary = product.primaryBarcode;
    }

    Json body = Json::object();
    body["store_id"] = product.storeId;
    body["category_id"] = textOrNull(product.categoryId);
    body["tax_profile_id"] = textOrNull(product.taxProfileId);
    body["central_catalog_item_id"] = textOrNull(product.centralCatalogItemId);
    body["source_type"] = product.sourceType;
    body["name"] = product.name;
    body["localized_name"] = product.localizedName.toJson();
    body["description"] = textOrNull(product.description);
    body["sku"] = textOrNull(product.sku);
    body["local_reference_code"] = textOrNull(product.localReferenceCode);
    body["primary_barcode"] = textOrNull(primary);
    body["brand_name"] = textOrNull(product.brandName);
    body["subcategory_name"] = textOrNull(product.subcategoryName);
    body["tags"] = product.tags;
    body["media"] = product.media.json();
    body["quantity_precision"] = product.quantityPrecision;
    body["track_inventory"] = product.trackInventory;
    body["is_customizable"] = product.isCustomizable;
    body["is_sellable"] = product.isSellable;
    body["is_active"] = product.isActive;
    body["price"] = major(product.priceMinor);
    body["compare_at_price"] = majorOrNull(product.compareAtPriceMinor);
    body["cost"] = major(product.costMinor);
    body["stock_on_hand"] = product.stockOnHand;
    body["stock_threshold_low"] = product.stockThresholdLow;
    body["stock_threshold_high"] =
        product.stockThresholdHigh ? Json(*product.stockThresholdHigh) : Json(nullptr);
    body["attributes"] = product.attributes.json();
    // The product's stored snapshot and overrides go out here. For a catalogue product,
    // withCatalogueInheritance replaces both when it is applied to this body.
    body["inherited_snapshot"] = product.inheritedSnapshot.json();
    body["override_map"] = product.overrideMap.json();
    body["base_unit_code"] = textOrNull(product.baseUnitCode);
    body["sale_unit_code"] = textOrNull(product.saleUnitCode);
    body["purchase_unit_code"] = textOrNull(product.purchaseUnitCode);
    body["inventory_unit_code"] = textOrNull(product.inventoryUnitCode);
    // Uses the filtered pointers, not the product's list, so "barcodes" and the choice of
    // "primary_barcode" leave out the same archived codes. listOf passes items by reference and
    // would hand barcodeEntry a pointer, hence the separate loop.
    Json barcodeList = Json::array();
    for (const PosBarcode* code : kept) {
        barcodeList.push_back(barcodeEntry(*code));
    }
    body["barcodes"] = std::move(barcodeList);
    body["units"] = listOf(product.units, unitEntry);
    body["variants"] = listOf(product.variants, variantEntry);
    body["modifier_groups"] = listOf(product.modifierGroups, groupEntry);
    body["branch_settings"] = listOf(product.branchSettings, branchEntry);
    return body;
}

}  // namespace nelvo
