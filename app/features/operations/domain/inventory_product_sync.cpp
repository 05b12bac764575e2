/*
 * Brings a stored stock row's JSON into line with a product's current figures and names. The
 * constructor indexes the product's variants by id and by normalized name; syncedPayload copies
 * the row, finds its variant through those indexes and derives quantities, value and status from
 * the stock it picks. The object holds a reference to the product and pointers to its variants, so
 * the product must outlive it and its variant list must not change meanwhile.
 */
#include "features/operations/domain/inventory_product_sync.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/money/money_minor.h"
#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"
#include "features/operations/domain/inventory_stock_status.h"

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

std::string trimmed(std::string_view text) {
    return std::string(trimUnicodeWhitespace(text));
}

std::string nameKey(std::string_view name) {
    return lowerCasedText(trimmed(name));
}

// Null reads as no text: product-level rows carry "store_product_variant_id": null.
std::string textOf(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    return value != nullptr ? json_api::textForm(*value) : std::string();
}

Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

}  // namespace

InventoryProductSync::InventoryProductSync(const PosProduct& product) : product_(product) {
    // A later variant with the same key wins, as a later answer row would.
    for (const PosVariant& variant : product_.variants) {
        byId_[variant.id] = &variant;
        // A variant whose name trims to nothing is left out of this index, so it can be reached by
        // id alone.
        if (std::string key = nameKey(variant.name); !key.empty()) {
            byName_[std::move(key)] = &variant;
        }
    }
}

const PosVariant* InventoryProductSync::variantOf(const Json& payload) const {
    const std::string variantId = trimmed(textOf(payload, "store_product_variant_id"));
    if (!variantId.empty()) {
        // A row of a variant the product no longer has counts as the product's own stock.
        const auto found = byId_.find(variantId);
        return found != byId_.end() ? found->second : nullptr;
    }
    const Json* variant = findJsonMember(payload, "variant");
    const std::string name =
        variant != nullptr && variant->is_object() ? nameKey(textOf(*variant, "name")) : "";
    // With neither an id nor a usable name the row is product-level, and null makes syncedPayload
    // take the product's own stock.
    if (name.empty()) {
        return nullptr;
    }
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : nullptr;
}

Json InventoryProductSync::syncedPayload(const Json& stored,
                                         const std::optional<std::string>& storedCategoryName) const {
    if (!stored.is_object()) {
        throw JsonDecodeError("payload_json", "must be an object");
    }
    Json payload = stored;
    const PosVariant* variant = variantOf(payload);
    const double onHand = variant != nullptr ? variant->stockOnHand : product_.stockOnHand;
    const Json* reserved = findJsonMember(payload, "reserved_quantity");
    const double reservedQuantity = reserved != nullptr ? json_api::real(*reserved, 0.0) : 0.0;
    payload["on_hand_quantity"] = onHand;
    // With 5 on hand and 8 reserved, max(0, -3) gives 0 available, while the on-hand figure is
    // still written as 5.
    payload["available_quantity"] = roundStockQuantity(std::max(0.0, onHand - reservedQuantity));
    payload["inventory_value"] = roundMoneyAmount(onHand * MoneyMinor(product_.costMinor).toDouble());
    // Comes after the quantities are written, because the status is worked out from the payload
    // itself.
    payload["status"] = inventoryStockStatus(payload);

    // Starting from the stored object keeps any keys that are not set below.
    Json product = json_api::objectOrEmpty(payload.value("product", Json()));
    product["name"] = product_.name;
    product["sku"] = optionalText(product_.sku);
    product["barcode"] = optionalText(product_.primaryBarcode);
    const bool named = product_.category && !product_.category->name.empty();
    product["category_name"] = optionalText(named ? product_.category->name : storedCategoryName);
    payload["product"] = std::move(product);
    // A row without a matched variant keeps whatever variant object it already had.
    if (variant != nullptr) {
        Json copy = json_api::objectOrEmpty(payload.value("variant", Json()));
        copy["id"] = variant->id;
        copy["name"] = variant->name;
        payload["variant"] = std::move(copy);
    }
    return payload;
}

}  // namespace nelvo
