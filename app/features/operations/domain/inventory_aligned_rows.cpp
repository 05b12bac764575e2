/*
 * Lays the catalog's current stock figures over stored inventory rows and works out the status
 * that follows from them. The constructor does the matching once and keeps a small entry per shown
 * row: the place of the stored record, a pointer to the matched variant, the live figures and a
 * status code. The accessors combine that entry with the stored record on demand, and a full
 * record is copied only when asked for. The pointers lead into the catalog this object holds, so
 * that catalog must not change while they are in use.
 */
#include "features/operations/domain/inventory_aligned_rows.h"

#include "core/text/unicode_trim.h"
#include "features/operations/domain/inventory_stock_status.h"
#include "features/products/products.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace nelvo {
namespace {

// The statuses a quantity gives; index 0 stands for the stored status.
const std::array<std::string, 4> kComputedStatuses{"", "out_of_stock", "critical", "low"};

// Code 0 covers both an unchanged status and a computed one the table lacks. A stored "critical"
// with a computed "low" gives 3.
std::uint8_t statusCode(const std::string& computed, const std::string& stored) {
    if (computed == stored) {
        return 0;
    }
    for (std::uint8_t code = 1; code < kComputedStatuses.size(); ++code) {
        if (computed == kComputedStatuses[code]) {
            return code;
        }
    }
    return 0;
}

std::string trimmed(const std::optional<std::string>& text) {
    return text ? std::string(trimUnicodeWhitespace(*text)) : std::string();
}

}  // namespace

// Id and name are both tested on each variant in turn, so the first variant matching either way is
// returned. The pointer is valid only as long as the product's variant list; null means no match.
const InventoryCatalogVariant* matchingInventoryVariant(const InventoryStockRecord& record,
                                                        const InventoryCatalogProduct& product) {
    const std::string variantId = trimmed(record.storeProductVariantId);
    const std::string variantName = normalizedInventoryVariantName(record.variantName);
    for (const InventoryCatalogVariant& variant : product.variants) {
        if (!variantId.empty() && variantId == trimUnicodeWhitespace(variant.id)) {
            return &variant;
        }
        if (!variantName.empty() && variantName == normalizedInventoryVariantName(variant.name)) {
            return &variant;
        }
    }
    return nullptr;
}

// Catalog stock counts only where it is tracked; otherwise the record's available quantity is
// kept. Negative stock becomes 0, and the product's low threshold replaces the reorder level only
// without a variant and when above 0.
InventoryLiveFigures liveInventoryFigures(const InventoryStockRecord& record,
                                          const InventoryCatalogProduct& product,
                                          const InventoryCatalogVariant* variant) {
    const double quantity = variant
                                ? (variant->trackInventory ? variant->stockOnHand : record.availableQuantity)
                                : (product.trackInventory ? product.stockOnHand : record.availableQuantity);
    return {std::max(quantity, 0.0),
            !variant && product.stockThresholdLow > 0 ? product.stockThresholdLow : record.reorderLevel};
}

InventoryAlignedRows::InventoryAlignedRows(InventoryStockRows stored, InventoryCatalogRows catalog)
    : stored_(std::move(stored)), catalog_(std::move(catalog)) {
    // The keys are views into the ids in catalog_, so the index copies no text and is dropped when
    // the constructor ends.
    std::unordered_map<std::string_view, const InventoryCatalogProduct*> index;
    index.reserve(catalog_.size());
    for (const InventoryCatalogProduct& product : catalog_) {
        if (const std::string_view id = trimUnicodeWhitespace(product.id); !id.empty()) {
            // When two products share a trimmed id, the later one replaces the earlier.
            index[id] = &product;
        }
    }
    rows_.reserve(stored_.size());
    for (std::uint32_t place = 0; place < stored_.size(); ++place) {
        const InventoryStockRecord& record = stored_[place];
        // With no product id to match against, every stored row is kept with its stored status and
        // its last entry member false.
        if (index.empty()) {
            rows_.push_back({nullptr, 0, 0, place, 0, false});
            continue;
        }
        const auto found = index.find(trimUnicodeWhitespace(record.storeProductId));
        if (found == index.end()) {
            // Once the catalog has ids, a record whose product is not among them is left out, so
            // row numbers here can differ from places in the stored list.
            continue;
        }
        const InventoryCatalogVariant* variant = matchingInventoryVariant(record, *found->second);
        const InventoryLiveFigures live = liveInventoryFigures(record, *found->second, variant);
        const std::string status =
            inventoryStockStatus(live.quantity, record.minimumLevel, live.reorderLevel, record.status);
        rows_.push_back(
            {variant, live.quantity, live.reorderLevel, place, statusCode(status, record.status), true});
    }
    rows_.shrink_to_fit();
}

// Returns a reference to the stored text or to the table entry, without a copy.
const std::string& InventoryAlignedRows::status(std::uint32_t i) const {
    const std::uint8_t code = rows_[i].status;
    return code == 0 ? stored(i).status : kComputedStatuses[code];
}

// A matched variant without a SKU falls back to the stored one; the barcode follows the same rule.
const std::optional<std::string>& InventoryAlignedRows::sku(std::uint32_t i) const {
    const InventoryCatalogVariant* variant = rows_[i].variant;
    return variant && variant->sku ? variant->sku : stored(i).sku;
}

const std::optional<std::string>& InventoryAlignedRows::barcode(std::uint32_t i) const {
    const InventoryCatalogVariant* variant = rows_[i].variant;
    return variant && variant->barcode ? variant->barcode : stored(i).barcode;
}

// Starts from a copy of the stored record, so members not replaced below, such as the minimum
// level, keep their stored values.
InventoryStockRecord InventoryAlignedRows::record(std::uint32_t i) const {
    InventoryStockRecord record = stored(i);
    record.onHandQuantity = onHandQuantity(i);
    record.availableQuantity = availableQuantity(i);
    record.reorderLevel = reorderLevel(i);
    record.status = status(i);
    record.sku = sku(i);
    record.barcode = barcode(i);
    return record;
}

}  // namespace nelvo
