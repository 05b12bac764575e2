#pragma once

#include "features/products/domain/inventory_stock_record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// What the stock merge reads of one record, once its scope is collapsed (see
// collapseInventoryStockScopes). The texts point into the index that holds the entry.
struct InventoryStockEntry {
    // As the record stores it, untrimmed; empty when it has none.
    std::string_view variantId;
    // Trimmed and lower-cased; empty when it has none.
    std::string_view variantName;
    // Empty when the record names no branch.
    std::string_view branchName;
    double availableQuantity = 0;
    double reorderLevel = 0;
    // Neither a variant id nor a variant name after trimming.
    bool productLevel = false;
};

// The stock records of a store grouped by product, built once per change of the records so that a
// page of cards or a single product pays only for its own products. When `branchId` is neither
// absent nor empty only that branch's records are kept; records without a product id never are.
// Each product's records are collapsed to one per scope, in the order the scopes first appear.
//
// Immutable once built, and it owns its texts (it copies what it keeps of the records, never the
// records themselves), so one index can be shared read-only by every reader.
class InventoryStockIndex {
public:
    InventoryStockIndex() = default;
    InventoryStockIndex(const std::vector<InventoryStockRecord>& records,
                        const std::optional<std::string>& branchId);
    InventoryStockIndex(const InventoryStockIndex&) = delete;
    InventoryStockIndex& operator=(const InventoryStockIndex&) = delete;

    // The branch the records were kept for; none when every branch's were.
    const std::optional<std::string>& branchId() const { return branchId_; }
    bool empty() const { return groups_.empty(); }
    std::size_t productCount() const { return groups_.size(); }
    // The product's entries; empty when no record names it.
    std::span<const InventoryStockEntry> entriesOf(std::string_view productId) const;

private:
    struct Group {
        std::string_view productId;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    std::string_view keep(std::string_view text);
    std::size_t slotOf(std::string_view productId) const;

    std::optional<std::string> branchId_;
    std::vector<Group> groups_;
    std::vector<InventoryStockEntry> entries_;
    // Open addressing over `groups_`: a group's place plus one, 0 for a free slot; the size is a
    // power of two at least twice the number of groups.
    std::vector<std::uint32_t> slots_;
    // The kept texts, in blocks that never move once written.
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t blockLeft_ = 0;
};

// One record per scope (branch, product, and variant id, else variant name, else the product
// itself), in the order the scopes first appear. Of repeated records of one scope the first with a
// base unit code represents it, else the first.
std::vector<InventoryStockRecord> collapseInventoryStockScopes(
    const std::vector<InventoryStockRecord>& stocks);

// A record with neither a variant id nor a variant name (after trimming).
bool isProductLevelInventoryStock(const InventoryStockRecord& stock);

// Variant names match regardless of surrounding white space and letter case; none gives "".
std::string normalizedInventoryVariantName(const std::optional<std::string>& name);

}  // namespace nelvo
