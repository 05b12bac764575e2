/*
 * Reconciles fetched stock rows with local data in two separate passes. One swaps rows of pending
 * products for their stored payloads; the other indexes the catalogue by trimmed product id and
 * rewrites each row whose product is found, through the matching variant when there is one. Rows
 * stay raw JSON throughout, so small helpers turn a missing key into a default. Neither pass adds,
 * drops or reorders rows.
 */
#include "features/operations/domain/inventory_refresh_merge.h"

#include "features/operations/domain/inventory_stock_status.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/money/money_minor.h"
#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace nelvo {
namespace {

// Gives a reference into the object or to one shared null, so callers need no branch for a missing
// key or a non-object. It is valid only while the object lives: matchedVariant may pass a
// temporary to trimmedTextOf because the text is copied out before that temporary ends.
const Json& member(const Json& object, std::string_view key) {
    static const Json none;
    const Json* value = object.is_object() ? findJsonMember(object, key) : nullptr;
    return value != nullptr ? *value : none;
}

std::string trimmedTextOf(const Json& object, std::string_view key) {
    return json_api::trimmedText(member(object, key)).value_or("");
}

double figure(const Json& object, std::string_view key) {
    return json_api::real(member(object, key), 0.0);
}

const PosVariant* matchedVariant(const PosProduct& product, const Json& row) {
    const std::string variantId = trimmedTextOf(row, "store_product_variant_id");
    const std::string variantName =
        lowerCasedText(trimmedTextOf(json_api::objectOrEmpty(member(row, "variant")), "name"));
    if (variantId.empty() && variantName.empty()) {
        return nullptr;
    }
    // The empty checks matter for each half: without them a row that has only an id could match a
    // variant whose name is blank, and the reverse.
    for (const PosVariant& variant : product.variants) {
        if ((!variantId.empty() && variant.id == variantId) ||
            (!variantName.empty() && lowerCasedText(trimUnicodeWhitespace(variant.name)) == variantName)) {
            return &variant;
        }
    }
    return nullptr;
}

// The row's own figure when it carries one that reads as a number.
std::optional<double> givenFigure(const Json& row, std::string_view key) {
    // Missing keys, nulls, booleans, arrays and objects all count as no figure; only numbers and
    // strings go on to be read.
    const Json& value = member(row, key);
    if (!value.is_number() && !value.is_string()) {
        return std::nullopt;
    }
    // NaN marks text that could not be read. With 0 as the fallback, such a row would look like a
    // real stock of 0 and the catalogue's figure would not be used.
    const double unreadable = std::numeric_limits<double>::quiet_NaN();
    const double read = json_api::real(value, unreadable);
    return std::isnan(read) ? std::nullopt : std::optional<double>(read);
}

Json overlaid(const Json& row, const PosProduct& product) {
    const PosVariant* variant = matchedVariant(product, row);
    // A stock row is one branch's figure; the catalogue holds one figure for the whole product, so
    // laid over every branch's row it would give each branch the same stock. It fills only a row
    // that carries no figure of its own.
    const double onHand =
        givenFigure(row, "on_hand_quantity").value_or(variant ? variant->stockOnHand : product.stockOnHand);
    // A row with 12 on hand and 3 reserved gives 9 available, even if the catalogue says 40.
    const double available = std::max(0.0, onHand - figure(row, "reserved_quantity"));
    // The product's low threshold applies only to a row without a matched variant, and only when
    // it is above 0. Otherwise the row's own reorder level stands, or 0 if it has none.
    const double reorderLevel =
        !variant && product.stockThresholdLow > 0 ? product.stockThresholdLow : figure(row, "reorder_level");
    const double minimumLevel = figure(row, "minimum_level");

    // All figures were read from the row beforehand, so the writes below do not affect one
    // another, and keys left unset keep their fetched values.
    Json out = row;
    out["on_hand_quantity"] = onHand;
    out["available_quantity"] = available;
    out["reorder_level"] = reorderLevel;
    out["inventory_value"] = onHand * MoneyMinor(product.costMinor).toDouble();
    out["status"] =
        inventoryStockStatus(available, minimumLevel, reorderLevel, json_api::text(row, "status", "healthy"));
    Json productObject = json_api::objectOrEmpty(member(row, "product"));
    productObject["name"] = product.name;
    productObject["sku"] = product.sku ? Json(*product.sku) : Json(nullptr);
    productObject["barcode"] = product.primaryBarcode ? Json(*product.primaryBarcode) : Json(nullptr);
    productObject["category_name"] = product.category ? Json(product.category->name) : Json(nullptr);
    out["product"] = std::move(productObject);
    if (variant) {
        Json variantObject = json_api::objectOrEmpty(member(row, "variant"));
        variantObject["id"] = variant->id;
        variantObject["name"] = variant->name;
        out["variant"] = std::move(variantObject);
    }
    return out;
}

}  // namespace

std::vector<Json> withProtectedLocalStocks(std::vector<Json> rows,
                                           const std::set<std::string>& pendingProductIds,
                                           const std::map<std::string, std::vector<Json>>& stored) {
    for (Json& row : rows) {
        // Both lookups use the trimmed id, so the pending ids and the keys of the stored map must
        // be trimmed to match.
        const auto ofProduct = stored.find(trimmedTextOf(row, "store_product_id"));
        if (ofProduct == stored.end() || !pendingProductIds.contains(ofProduct->first)) {
            continue;
        }
        const std::string rowId = json_api::textForm(member(row, "id"));
        for (const Json& payload : ofProduct->second) {
            if (json_api::textForm(member(payload, "id")) == rowId) {
                // The first stored payload with this id wins and replaces the row whole; no
                // fetched field is mixed in.
                row = payload;
                break;
            }
        }
    }
    return rows;
}

std::vector<Json> mergeInventoryRefreshStocksWithProducts(std::vector<Json> rows,
                                                          const std::vector<PosProduct>& products) {
    overlayInventoryStocksWithProducts(rows, products);
    return rows;
}

std::vector<std::string> inventoryStockProductIds(std::span<const Json> rows) {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    for (const Json& row : rows) {
        // The emptiness test runs first, so a blank id never enters the set. The insert copies the
        // id, which leaves it free to be moved into the result.
        if (std::string id = trimmedTextOf(row, "store_product_id"); !id.empty() && seen.insert(id).second) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

void overlayInventoryStocksWithProducts(std::span<Json> rows, const std::vector<PosProduct>& products) {
    if (rows.empty() || products.empty()) {
        return;
    }
    std::unordered_map<std::string, const PosProduct*> byId;
    for (const PosProduct& product : products) {
        // The index points into the products and lives only for this call. When two products share
        // a trimmed id, the later one is used.
        if (std::string id(trimUnicodeWhitespace(product.id)); !id.empty()) {
            byId[std::move(id)] = &product;
        }
    }
    for (Json& row : rows) {
        if (const auto found = byId.find(trimmedTextOf(row, "store_product_id")); found != byId.end()) {
            row = overlaid(row, *found->second);
        }
    }
}

}  // namespace nelvo
