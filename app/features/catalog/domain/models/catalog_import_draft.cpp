/*
 * Builds the JSON body of an import request from the draft, with unset choices written as null.
 */
#include "features/catalog/domain/models/catalog_import_draft.h"

namespace nelvo {
namespace {

template <typename T>
Json orNull(const std::optional<T>& value) {
    // Tests whether a value is present, not what it is, so a price override of 0 is sent as 0 and
    // not as null.
    return value ? Json(*value) : Json();
}

}  // namespace

Json CatalogImportDraft::importBody(const std::string& storeId) const {
    // Starts as an explicit array so that a draft without extra codes sends an empty list; a
    // default Json would be null.
    Json barcodeList = Json::array();
    for (const std::string& code : barcodes) {
        barcodeList.push_back(
            Json{{"barcode", code}, {"barcode_type", "custom"}, {"is_primary", false}, {"is_active", true}});
    }
    Json body = Json::object();
    body["store_id"] = storeId;
    body["tax_profile_id"] = orNull(taxProfileId);
    body["name_override"] = orNull(nameOverride);
    body["sku_override"] = orNull(skuOverride);
    body["local_reference_code"] = orNull(localReferenceCode);
    body["price_override"] = orNull(priceOverride);
    body["compare_at_price_override"] = orNull(compareAtPriceOverride);
    body["cost_override"] = orNull(costOverride);
    body["stock_threshold_low"] = orNull(stockThresholdLow);
    body["stock_threshold_high"] = orNull(stockThresholdHigh);
    body["local_notes"] = orNull(localNotes);
    body["is_active"] = isActive;
    body["is_sellable"] = isSellable;
    body["barcodes"] = std::move(barcodeList);
    return body;
}

}  // namespace nelvo
