/*
 * Encodes a cart line for storage in two passes: the line without its product, then the product
 * cut down to a fixed list of fields.
 */
#include "features/sale/data/datasources/stored_cart_line.h"

#include "core/json/compact_record_json.h"

#include <array>
#include <string_view>

namespace nelvo {
namespace {

// A product field missing from this list is not written, so a reader that needs another one has to
// add its name here.
constexpr std::array<std::string_view, 14> kLineProductFields = {
    "id",           "storeId",           "name",           "taxProfileId", "taxProfile",  "baseUnitCode",
    "saleUnitCode", "quantityPrecision", "trackInventory", "priceMinor",   "stockOnHand", "units",
    "variants",     "branchSettings"};

bool keptOnLine(const char* name) {
    for (const std::string_view field : kLineProductFields) {
        if (field == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

Json storedLineProductJson(const PosProduct& product) {
    return compactRecordJson(product, keptOnLine);
}

Json storedCartLineJson(const CartLine& line) {
    // The whole product is skipped in this pass, as its short form takes the same key next.
    Json out =
        compactRecordJson(line, [](const char* name) { return std::string_view(name) != "productSnapshot"; });
    out["productSnapshot"] = storedLineProductJson(line.productSnapshot);
    return out;
}

}  // namespace nelvo
