/*
 * Turns the two JSON texts that a stored product row keeps undecoded back into typed lists, and
 * copies the plain stock fields beside them into an otherwise default product.
 */
#include "features/products/data/catalog_refresh_local_stock.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"
#include "core/json/local_json_reader.h"

namespace nelvo {
namespace {

// Both failures carry the column's name: the text "{}" for the variants throws with
// "variants_json" and "expected an array".
Json storedList(const std::string& text, std::string_view column) {
    std::optional<Json> value = tryParseJson(text);
    if (!value) {
        throw JsonDecodeError(std::string(column), "not JSON");
    }
    if (!value->is_array()) {
        throw JsonDecodeError(std::string(column), "expected an array");
    }
    return std::move(*value);
}

}  // namespace

PosProduct CatalogRefreshLocalStock::toProduct() const {
    PosProduct product;
    product.id = id;
    product.storeId = storeId;
    product.lastSyncedAt = lastSyncedAt;
    product.stockOnHand = stockOnHand;
    product.stockThresholdLow = stockThresholdLow;
    product.stockThresholdHigh = stockThresholdHigh;
    // Keyed by the product's field names, as the reader looks them up; both texts are parsed
    // before either becomes models.
    const Json lists{{"variants", storedList(variantsJson, "variants_json")},
                     {"branchSettings", storedList(branchSettingsJson, "branch_settings_json")}};
    const LocalJsonReader reader(lists, "PosProduct");
    product.variants = reader.recordList<PosVariant>("variants");
    product.branchSettings = reader.recordList<PosBranchAvailability>("branchSettings");
    return product;
}

}  // namespace nelvo
