#pragma once

#include "features/operations/domain/inventory_stock_display.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// What the inventory page's controls choose: the stock search and the two quick flags as the stock
// rows are stored, and the advanced filters over the rows aligned with the catalogue.
struct InventoryStockSelection {
    std::string query{};
    bool lowOnly = false;
    bool outOfStockOnly = false;
    InventoryAdvancedFilters filters{};
    bool operator==(const InventoryStockSelection&) const = default;
};

// What the stock tabs show of one selection: the visible places in order, their groups and
// headline figures, and the groups of the low-stock tab.
struct InventoryStockView {
    InventoryStockSelection selection{};
    std::vector<std::uint32_t> visible{};
    std::vector<InventoryStockGroup> groups{};
    InventoryMetrics metrics{};
    std::vector<InventoryStockGroup> lowGroups{};
};

// The stock rows of one branch scope aligned with the catalogue, with everything a keystroke, a
// chip or a filter needs worked out once: alignment, the known-product filter, search texts and
// group keys are paid per change of the rows or the catalogue (off the UI thread), and a selection
// only picks and sorts places. Immutable once built.
class InventoryStockTable {
public:
    InventoryStockTable() = default;
    InventoryStockTable(const std::vector<InventoryStockRecord>& rows,
                        const std::vector<InventoryCatalogProduct>& catalog);

    // The rows of products the catalogue knows, each aligned with it, in stored order.
    const std::vector<InventoryStockRecord>& records() const { return records_; }
    const InventoryStockRecord& record(std::uint32_t place) const { return records_[place]; }
    const std::vector<std::string>& categories() const { return categories_; }
    std::size_t size() const { return records_.size(); }

    // The places of the rows the page shows, in the order chosen. The search and the quick flags
    // keep what the stock watch would pass (stored status; name, branch, SKU, barcode and
    // category joined), the advanced filters test the aligned rows.
    std::vector<std::uint32_t> visible(const InventoryStockSelection& selection) const;
    // Everything the stock tabs show of `selection`.
    InventoryStockView view(const InventoryStockSelection& selection) const;
    // Of `places`, those whose aligned status counts as low.
    std::vector<std::uint32_t> lowOf(const std::vector<std::uint32_t>& places) const;
    std::vector<InventoryStockGroup> groups(const std::vector<std::uint32_t>& places) const;
    InventoryMetrics metrics(const std::vector<std::uint32_t>& places,
                             const std::vector<InventoryStockGroup>& groups) const;
    std::vector<ReorderSuggestionRecord> reorder(const std::vector<ReorderSuggestionRecord>& suggestions,
                                                 const std::vector<std::uint32_t>& visiblePlaces) const;
    // How many rows the filters keep with `query` matched against any one text of a row: what
    // the filter panel promises.
    std::size_t countMatching(const InventoryAdvancedFilters& filters, std::string_view query) const;
    // The search suggestions: recent searches containing the text, then texts of the rows the
    // filters keep (name, variant, SKU, barcode, category, branch), at most eight; all recent
    // searches for a blank text.
    std::vector<std::string> autocompleteOptions(std::string_view text,
                                                 const std::vector<std::string>& recent,
                                                 const InventoryAdvancedFilters& filters) const;

private:
    bool passesAdvanced(std::uint32_t place, const InventoryAdvancedFilters& filters) const;

    struct Facts {
        bool storedLow = false;
        bool storedOut = false;
        bool alignedLow = false;
        bool hasVariant = false;
        bool hasBarcode = false;
        std::int32_t product = -1;
    };

    std::vector<InventoryStockRecord> records_;
    std::vector<Facts> facts_;
    // The watch's search text of each row, and its texts lower-cased, separated by U+001F.
    std::vector<std::string> storedText_;
    std::vector<std::string> fieldText_;
    std::vector<std::uint32_t> nameRanks_;
    std::vector<std::string> category_;
    InventoryStockKeys keys_;
    std::size_t productCount_ = 0;
    std::vector<std::string> categories_;
};

}  // namespace nelvo
