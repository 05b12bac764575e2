#pragma once

#include "core/json/json.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"
#include "core/text/text_map.h"
#include "core/time/date_time.h"
#include "core/value/field_update.h"
#include "features/customers/customers.h"
#include "features/products/domain/pos_barcode.h"
#include "features/products/domain/pos_branch_availability.h"
#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_modifier_group.h"
#include "features/products/domain/pos_packaging_level.h"
#include "features/products/domain/pos_tax_profile.h"
#include "features/products/domain/pos_unit.h"
#include "features/products/domain/pos_variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// A catalogue product of one store as the sale screen, cart, checkout, editor, inventory, labels
// and catalogue sync pass it around. Prices are minor units (the service sends major units).
//
// `sourceType` is "store_native" for the store's own products and "catalog_projection" for one
// linked to the service's global catalogue (`centralCatalogItemId`, `inheritedSnapshot`,
// `overrideMap`). `costVisible` is false when the service withheld the cost; the data layer then
// keeps the cost of the stored row. `barcodes` are the texts of `barcodeDetails`, in the same order.
// The unit-code fields name `code`s of `units`. `quantityPrecision` is the number of decimal places
// of the product's quantities.
struct PosProduct {
    static constexpr std::string_view kModelName = "PosProduct";

    std::string id{};
    std::string storeId{};
    std::optional<std::string> categoryId{};
    std::optional<std::string> taxProfileId{};
    std::optional<std::string> centralCatalogItemId{};
    std::string sourceType = "store_native";
    std::string name{};
    TextMap localizedName{};
    std::optional<std::string> description{};
    std::optional<std::string> sku{};
    std::optional<std::string> localReferenceCode{};
    std::optional<std::string> primaryBarcode{};
    std::optional<std::string> brandName{};
    std::optional<std::string> subcategoryName{};
    std::vector<std::string> tags{};
    std::vector<std::string> barcodes{};
    std::vector<PosBarcode> barcodeDetails{};
    JsonObject media{};
    std::optional<std::string> baseUnitCode{};
    std::optional<std::string> saleUnitCode{};
    std::optional<std::string> purchaseUnitCode{};
    std::optional<std::string> inventoryUnitCode{};
    int quantityPrecision = 0;
    bool trackInventory = false;
    bool isCustomizable = false;
    bool isSellable = true;
    bool isActive = true;
    std::int64_t priceMinor = 0;
    // The service sent a price that is no amount ("abc", NaN, beyond the money range) or is below
    // zero: `priceMinor` is then 0 and the product cannot be sold until its price is corrected. An
    // explicit 0 is a free product, not this.
    bool priceUnreadable = false;
    std::optional<std::int64_t> compareAtPriceMinor{};
    std::int64_t costMinor = 0;
    bool costVisible = true;
    double stockOnHand = 0;
    double stockThresholdLow = 0;
    std::optional<double> stockThresholdHigh{};
    std::optional<DateTime> expiryDate{};
    std::vector<PosImportantDate> importantDates{};
    std::optional<PosCategory> category{};
    std::optional<PosTaxProfile> taxProfile{};
    std::vector<PosUnit> units{};
    std::vector<PosVariant> variants{};
    std::vector<PosPackagingLevel> packagingLevels{};
    std::vector<PosModifierGroup> modifierGroups{};
    std::vector<PosBranchAvailability> branchSettings{};
    JsonObject attributes{};
    JsonObject inheritedSnapshot{};
    JsonObject overrideMap{};
    std::optional<DateTime> lastSyncedAt{};

    // From one service record (snake_case). Throws JsonDecodeError only when a whole-number field
    // (here or in a nested record) is not a number.
    static PosProduct fromApi(const Json& json);
    // From the stored form; throws JsonDecodeError on a missing "id", "storeId" or "name" or a
    // value of the wrong kind.
    static PosProduct fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosProduct&) const = default;

    // The fields a copyWith replaces: a required field named with a value is replaced, a field that
    // may be absent is set by a value and cleared by std::nullopt; unnamed fields keep theirs.
    //     product.copyWith({.compareAtPriceMinor = std::nullopt, .stockOnHand = 3})
    // (the data layer merges stock levels, cached costs and refreshed values this way)
    struct Changes {
        std::optional<std::string> id{};
        std::optional<std::string> storeId{};
        FieldUpdate<std::string> categoryId{};
        FieldUpdate<std::string> taxProfileId{};
        FieldUpdate<std::string> centralCatalogItemId{};
        std::optional<std::string> sourceType{};
        std::optional<std::string> name{};
        std::optional<TextMap> localizedName{};
        FieldUpdate<std::string> description{};
        FieldUpdate<std::string> sku{};
        FieldUpdate<std::string> localReferenceCode{};
        FieldUpdate<std::string> primaryBarcode{};
        FieldUpdate<std::string> brandName{};
        FieldUpdate<std::string> subcategoryName{};
        std::optional<std::vector<std::string>> tags{};
        std::optional<std::vector<std::string>> barcodes{};
        std::optional<std::vector<PosBarcode>> barcodeDetails{};
        std::optional<JsonObject> media{};
        FieldUpdate<std::string> baseUnitCode{};
        FieldUpdate<std::string> saleUnitCode{};
        FieldUpdate<std::string> purchaseUnitCode{};
        FieldUpdate<std::string> inventoryUnitCode{};
        std::optional<int> quantityPrecision{};
        std::optional<bool> trackInventory{};
        std::optional<bool> isCustomizable{};
        std::optional<bool> isSellable{};
        std::optional<bool> isActive{};
        std::optional<std::int64_t> priceMinor{};
        std::optional<bool> priceUnreadable{};
        FieldUpdate<std::int64_t> compareAtPriceMinor{};
        std::optional<std::int64_t> costMinor{};
        std::optional<bool> costVisible{};
        std::optional<double> stockOnHand{};
        std::optional<double> stockThresholdLow{};
        FieldUpdate<double> stockThresholdHigh{};
        FieldUpdate<DateTime> expiryDate{};
        std::optional<std::vector<PosImportantDate>> importantDates{};
        FieldUpdate<PosCategory> category{};
        FieldUpdate<PosTaxProfile> taxProfile{};
        std::optional<std::vector<PosUnit>> units{};
        std::optional<std::vector<PosVariant>> variants{};
        std::optional<std::vector<PosPackagingLevel>> packagingLevels{};
        std::optional<std::vector<PosModifierGroup>> modifierGroups{};
        std::optional<std::vector<PosBranchAvailability>> branchSettings{};
        std::optional<JsonObject> attributes{};
        std::optional<JsonObject> inheritedSnapshot{};
        std::optional<JsonObject> overrideMap{};
        FieldUpdate<DateTime> lastSyncedAt{};
    };
    PosProduct copyWith(const Changes& changes) const;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("categoryId", categoryId);
        visit("taxProfileId", taxProfileId);
        visit("centralCatalogItemId", centralCatalogItemId);
        visit("sourceType", sourceType);
        visit("name", name);
        visit("localizedName", localizedName);
        visit("description", description);
        visit("sku", sku);
        visit("localReferenceCode", localReferenceCode);
        visit("primaryBarcode", primaryBarcode);
        visit("brandName", brandName);
        visit("subcategoryName", subcategoryName);
        visit("tags", tags);
        visit("barcodes", barcodes);
        visit("barcodeDetails", barcodeDetails);
        visit("media", media);
        visit("baseUnitCode", baseUnitCode);
        visit("saleUnitCode", saleUnitCode);
        visit("purchaseUnitCode", purchaseUnitCode);
        visit("inventoryUnitCode", inventoryUnitCode);
        visit("quantityPrecision", quantityPrecision);
        visit("trackInventory", trackInventory);
        visit("isCustomizable", isCustomizable);
        visit("isSellable", isSellable);
        visit("isActive", isActive);
        visit("priceMinor", priceMinor);
        // Only when set: the stored form of every readable product stays as it was.
        if (priceUnreadable) {
            visit("priceUnreadable", priceUnreadable);
        }
        visit("compareAtPriceMinor", compareAtPriceMinor);
        visit("costMinor", costMinor);
        visit("costVisible", costVisible);
        visit("stockOnHand", stockOnHand);
        visit("stockThresholdLow", stockThresholdLow);
        visit("stockThresholdHigh", stockThresholdHigh);
        visit("expiryDate", expiryDate);
        visit("importantDates", importantDates);
        visit("category", category);
        visit("taxProfile", taxProfile);
        visit("units", units);
        visit("variants", variants);
        visit("packagingLevels", packagingLevels);
        visit("modifierGroups", modifierGroups);
        visit("branchSettings", branchSettings);
        visit("attributes", attributes);
        visit("inheritedSnapshot", inheritedSnapshot);
        visit("overrideMap", overrideMap);
        visit("lastSyncedAt", lastSyncedAt);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosProduct)
