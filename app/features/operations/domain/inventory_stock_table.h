#pragma once

#include "features/operations/domain/inventory_aligned_rows.h"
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
// only picks and sorts places. The rows themselves stay in the watches' shared lists; the table
// keeps per row only what its selections read. Immutable once built.
class InventoryStockTable {
public:
    InventoryStockTable() = default;
    InventoryStockTable(InventoryStockRows rows, InventoryCatalogRows catalog);

    // The rows of products the catalogue knows, each aligned with it, in stored order: the record
    // at a place is built when asked for (a painted row, the detail sheet).
    InventoryStockRecord record(std::uint32_t place) const { return rows_.record(place); }
    const InventoryStockRecord& stored(std::uint32_t place) const { return rows_.stored(place); }
    const std::vector<std::string>& categories() const { return categories_; }
    std::size_t size() const { return rows_.size(); }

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
    struct CategoryTest;
    CategoryTest categoryTest(const InventoryAdvancedFilters& filters) const;
    bool passesAdvanced(std::uint32_t place, const InventoryAdvancedFilters& filters,
                        const CategoryTest& category) const;
    // The watch's search text of a row, and its texts lower-cased, separated by U+001F.
    std::string_view storedText(std::uint32_t place) const;
    std::string_view fieldText(std::uint32_t place) const;

    struct Facts {
        bool storedLow = false;
        bool storedOut = false;
        bool alignedLow = false;
        bool hasVariant = false;
        bool hasBarcode = false;
        std::int32_t product = -1;
        // Into categoryNames_; kNoCategory for a row without one.
        std::uint32_t category = 0;
    };
    static constexpr std::uint32_t kNoCategory = 0xffffffffu;

    InventoryAlignedRows rows_;
    std::vector<Facts> facts_;
    // Both texts of every row end to end in one buffer (a heap block per text would cost more
    // than most texts): row i's stored text starts at textStarts_[2i], its field text at
    // textStarts_[2i + 1], and each ends where the next begins.
    std::string texts_;
    std::vector<std::uint32_t> textStarts_;
    std::vector<std::uint32_t> nameRanks_;
    // The trimmed category names in the order rows first name them.
    std::vector<std::string> categoryNames_;
    InventoryStockKeys keys_;
    std::size_t productCount_ = 0;
    std::vector<std::string> categories_;
};

}  // namespace nelvo
