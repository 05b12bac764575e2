/*
 * Groups stock records by product, so that a product's entries are found by its id without a
 * search through all records. Building the index filters by branch, assigns groups through a hash
 * table, lays each group's records side by side, and reduces those of the same scope to one. The
 * entries are then written group by group, their texts copied into blocks the index owns, so
 * lookups do not depend on the source records. The same scope rules also serve the function that
 * collapses a plain list of records.
 */
#include "features/products/domain/inventory_stock_index.h"

#include "core/text/unicode_trim.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace nelvo {

namespace {

using StockList = std::vector<const InventoryStockRecord*>;

// Marks a record the filter left out; 0 cannot serve, being the first group's number.
constexpr std::uint32_t kNoGroup = 0xffffffffu;
constexpr std::size_t kBlockSize = 64 * 1024;

// The view points into the record and lasts no longer than its text. An id of blanks alone counts
// as no id.
std::string_view trimmedVariantId(const InventoryStockRecord& stock) {
    return stock.storeProductVariantId ? trimUnicodeWhitespace(*stock.storeProductVariantId)
                                       : std::string_view();
}

bool hasBaseUnitCode(const InventoryStockRecord& stock) {
    return stock.baseUnitCode && !trimUnicodeWhitespace(*stock.baseUnitCode).empty();
}

// The variant id decides the scope when there is one, then the normalized name, then the product
// as a whole. Branch "b1", product "p1" and the name " Large " without an id give
// "b1::p1::variant-name:large"; the prefix keeps that apart from a variant whose id is "large".
std::string inventoryStockScopeKey(const InventoryStockRecord& stock) {
    std::string key = stock.branchId + "::" + stock.storeProductId + "::";
    const std::string_view variantId = trimmedVariantId(stock);
    if (!variantId.empty()) {
        return key.append("variant:").append(variantId);
    }
    const std::string variantName = normalizedInventoryVariantName(stock.variantName);
    if (!variantName.empty()) {
        return key.append("variant-name:").append(variantName);
    }
    return key.append("product");
}

// Whether `candidate` should represent the scope instead of `kept`: a record that names its base
// unit tells how its quantities are counted, so it is the better representative.
bool preferInventoryStockRepresentative(const InventoryStockRecord& kept,
                                        const InventoryStockRecord& candidate) {
    // The first record with a base unit code stays: of three in one scope with no code, "kg" and
    // "g", the "kg" one is kept.
    return !hasBaseUnitCode(kept) && hasBaseUnitCode(candidate);
}

// Leaves one record per scope, in the order the scopes first appear; a better representative takes
// over the place of the one it replaces. The result is cleared first because the index builder
// reuses the same list for each group.
void collapseScopes(const StockList& stocks, StockList& collapsed) {
    collapsed.clear();
    if (stocks.size() == 1) {
        collapsed.push_back(stocks.front());
        return;
    }
    if (stocks.size() <= 8) {
        // A product's few records: comparing their keys costs less than a map.
        std::vector<std::string> keys;
        for (const InventoryStockRecord* stock : stocks) {
            std::string key = inventoryStockScopeKey(*stock);
            // `keys` and `collapsed` grow together, so a key's position is also its record's
            // place.
            const auto kept = std::find(keys.begin(), keys.end(), key);
            if (kept == keys.end()) {
                keys.push_back(std::move(key));
                collapsed.push_back(stock);
            } else if (const auto place = std::size_t(kept - keys.begin());
                       preferInventoryStockRepresentative(*collapsed[place], *stock)) {
                collapsed[place] = stock;
            }
        }
        return;
    }
    std::unordered_map<std::string, std::size_t> placeOfScope;
    for (const InventoryStockRecord* stock : stocks) {
        // The current size is the place the record gets if its scope is new; for a known scope the
        // map keeps the earlier place.
        const auto [place, added] =
            placeOfScope.try_emplace(inventoryStockScopeKey(*stock), collapsed.size());
        if (added) {
            collapsed.push_back(stock);
        } else if (preferInventoryStockRepresentative(*collapsed[place->second], *stock)) {
            collapsed[place->second] = stock;
        }
    }
}

}  // namespace

// An absent or empty branch id takes in the records of every branch. Records without a product id
// are left out, and if nothing remains the index stays without slots.
InventoryStockIndex::InventoryStockIndex(const std::vector<InventoryStockRecord>& records,
                                         const std::optional<std::string>& branchId)
    : branchId_(branchId && !branchId->empty() ? branchId : std::nullopt) {
    std::vector<std::uint32_t> groupOf(records.size(), kNoGroup);
    std::size_t kept = 0;
    for (const InventoryStockRecord& record : records) {
        if (!record.storeProductId.empty() && (!branchId_ || record.branchId == *branchId_)) {
            ++kept;
        }
    }
    if (kept == 0) {
        return;
    }
    // A power of two lets slotOf wrap with a mask: 5 kept records give 16 slots. There are at most
    // as many groups as kept records, so at least half the slots stay free and every probe ends. A
    // slot holds the group's number plus one, 0 meaning free.
    slots_.assign(std::bit_ceil(2 * kept), 0);

    // Each kept record's group, the groups in the order their products first appear; until the
    // entries are written a group's product id points into the records.
    std::vector<std::uint32_t> rowsInGroup;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const InventoryStockRecord& record = records[i];
        // Has to match the test of the counting loop above, since both the slots and `order` are
        // sized from that count.
        if (record.storeProductId.empty() || (branchId_ && record.branchId != *branchId_)) {
            continue;
        }
        // Gives either the product's own slot or the free one where it belongs.
        const std::size_t slot = slotOf(record.storeProductId);
        if (slots_[slot] == 0) {
            groups_.push_back({.productId = record.storeProductId});
            rowsInGroup.push_back(0);
            slots_[slot] = static_cast<std::uint32_t>(groups_.size());
        }
        groupOf[i] = slots_[slot] - 1;
        ++rowsInGroup[groupOf[i]];
    }

    // The records of each group side by side, each group's in the order of the records.
    std::vector<std::uint32_t> start(groups_.size() + 1, 0);
    // Running totals: groups of 2, 1 and 3 records give starts 0, 2, 3 and 6, and the extra last
    // element ends the last group.
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        start[g + 1] = start[g] + rowsInGroup[g];
    }
    std::vector<std::uint32_t> order(kept);
    {
        // A copy of the starts moves forward as places are filled, because the starts themselves
        // are needed again below.
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (groupOf[i] != kNoGroup) {
                order[next[groupOf[i]]++] = static_cast<std::uint32_t>(i);
            }
        }
    }

    // Branch names repeat from record to record, so each distinct one is copied into the blocks
    // once and shared by its entries.
    std::unordered_map<std::string_view, std::string_view> keptBranchNames;
    const auto keptBranchName = [&](const std::optional<std::string>& name) -> std::string_view {
        if (!name || name->empty()) {
            return {};
        }
        const auto found = keptBranchNames.find(*name);
        if (found != keptBranchNames.end()) {
            return found->second;
        }
        const std::string_view copy = keep(*name);
        keptBranchNames.emplace(copy, copy);
        return copy;
    };

    entries_.reserve(kept);
    StockList group;
    StockList collapsed;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        group.clear();
        for (std::uint32_t at = start[g]; at < start[g + 1]; ++at) {
            group.push_back(&records[order[at]]);
        }
        collapseScopes(group, collapsed);
        // From here the id points into the index's own blocks instead of the caller's records,
        // which may be gone by the time of a lookup. The text is unchanged, so the slots filled
        // earlier still fit.
        groups_[g].productId = keep(groups_[g].productId);
        groups_[g].first = static_cast<std::uint32_t>(entries_.size());
        groups_[g].count = static_cast<std::uint32_t>(collapsed.size());
        for (const InventoryStockRecord* stock : collapsed) {
            const std::string variantName = normalizedInventoryVariantName(stock->variantName);
            // The variant id is stored as the record has it, blanks around it included, although
            // scopes compare it trimmed; the name is stored normalized.
            entries_.push_back({
                .variantId =
                    stock->storeProductVariantId ? keep(*stock->storeProductVariantId) : std::string_view(),
                .variantName = keep(variantName),
                .branchName = keptBranchName(stock->branchName),
                .availableQuantity = stock->availableQuantity,
                .reorderLevel = stock->reorderLevel,
                .productLevel = trimmedVariantId(*stock).empty() && variantName.empty(),
            });
        }
    }
    // Room was reserved for every kept record, and collapsing may have left fewer entries.
    entries_.shrink_to_fit();
}

std::span<const InventoryStockEntry> InventoryStockIndex::entriesOf(std::string_view productId) const {
    // An index with no kept records has no slots, and slotOf would then read from an empty table.
    if (slots_.empty()) {
        return {};
    }
    const std::uint32_t place = slots_[slotOf(productId)];
    if (place == 0) {
        return {};
    }
    const Group& group = groups_[place - 1];
    // The span looks into the index's own entries, so it must not outlive the index.
    return {entries_.data() + group.first, group.count};
}

// Probes slot after slot from the hash until it meets the product or a free slot, which proves the
// product absent. In a table of 16, slot 15 is followed by slot 0. The table must not be empty and
// needs a free slot, or the search would not end.
std::size_t InventoryStockIndex::slotOf(std::string_view productId) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(productId)&mask;
    while (slots_[slot] != 0 && groups_[slots_[slot] - 1].productId != productId) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

// Copies a text into the blocks and returns a view of the copy. Blocks are allocated one by one
// and do not move when their list grows, so earlier views stay valid.
std::string_view InventoryStockIndex::keep(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > kBlockSize / 4) {
        // A long text gets a block of its own, so the open block's room is not wasted.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
        std::memcpy(blocks_.back().get(), text.data(), text.size());
        return {blocks_.back().get(), text.size()};
    }
    // What is left of the old block is given up. Texts arriving here have at most 16,384 bytes, so
    // less than that is lost each time.
    if (text.size() > blockLeft_) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        next_ = blocks_.back().get();
        blockLeft_ = kBlockSize;
    }
    char* const at = next_;
    std::memcpy(at, text.data(), text.size());
    next_ += text.size();
    blockLeft_ -= text.size();
    return {at, text.size()};
}

// Works on a list that may mix products and branches, as the scope key names both. The result
// holds copies, in the order the scopes first appear.
std::vector<InventoryStockRecord> collapseInventoryStockScopes(
    const std::vector<InventoryStockRecord>& stocks) {
    StockList all;
    all.reserve(stocks.size());
    for (const InventoryStockRecord& stock : stocks) {
        all.push_back(&stock);
    }
    StockList collapsed;
    if (!all.empty()) {
        collapseScopes(all, collapsed);
    }
    std::vector<InventoryStockRecord> out;
    out.reserve(collapsed.size());
    for (const InventoryStockRecord* stock : collapsed) {
        out.push_back(*stock);
    }
    return out;
}

// The same condition sets an entry's productLevel in the index, so the two have to change
// together.
bool isProductLevelInventoryStock(const InventoryStockRecord& stock) {
    return trimmedVariantId(stock).empty() && normalizedInventoryVariantName(stock.variantName).empty();
}

// Makes names comparable: " XL " and "xl" both become "xl", and a missing or blank name becomes
// empty.
std::string normalizedInventoryVariantName(const std::optional<std::string>& name) {
    if (!name) {
        return {};
    }
    const std::string_view trimmed = trimUnicodeWhitespace(*name);
    if (trimmed.empty()) {
        return {};
    }
    // Plain ASCII is lowered in place without a detour through UTF-16. The cast matters where char
    // is signed: a byte such as 0xC3 would be negative there and pass for ASCII.
    if (std::all_of(trimmed.begin(), trimmed.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string lower(trimmed);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return lower;
    }
    return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size())).toLower().toStdString();
}

}  // namespace nelvo
