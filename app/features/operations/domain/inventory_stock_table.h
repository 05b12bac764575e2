#pragma once

#include "core/search/text_pool.h"
#include "features/operations/domain/inventory_aligned_rows.h"
#include "features/operations/domain/inventory_stock_display.h"

#include <array>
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

class InventoryStockTable;

// The groups one selection shows, in order. Most are groups the selection keeps whole, which the
// table holds already worked out, and are named here by number; the others (groups the selection
// keeps only part of, or whose figures its order changes) are worked out for it and held here. At
// 100,000 groups that is a number a row instead of a whole group, so a keystroke neither writes
// nor frees megabytes of groups.
class InventoryGroupList {
public:
    InventoryGroupList() = default;
    // Groups worked out elsewhere, held as they are.
    explicit InventoryGroupList(std::vector<InventoryStockGroup> groups);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // `table` is the one the list was picked from.
    const InventoryStockGroup& at(const InventoryStockTable& table, std::size_t row) const;
    std::vector<InventoryStockGroup> groups(const InventoryStockTable& table) const;

private:
    friend class InventoryStockTable;
    static constexpr std::uint32_t kOwn = 0x80000000u;
    // A table's group number, or kOwn | a place in own_.
    std::vector<std::uint32_t> entries_;
    std::vector<InventoryStockGroup> own_;
};

// What the stock tabs show of one selection, as the page hands it to its lists.
struct InventoryStockShown {
    InventoryStockSelection selection{};
    std::vector<std::uint32_t> visible{};
    InventoryGroupList groups{};
    InventoryMetrics metrics{};
    InventoryGroupList lowGroups{};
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
    // Everything the stock tabs show of `selection`; `view` is the same with the groups written out.
    InventoryStockShown shown(const InventoryStockSelection& selection) const;
    InventoryStockView view(const InventoryStockSelection& selection) const;
    // Of `places`, those whose aligned status counts as low.
    std::vector<std::uint32_t> lowOf(const std::vector<std::uint32_t>& places) const;
    std::vector<InventoryStockGroup> groups(const std::vector<std::uint32_t>& places) const;
    InventoryGroupList groupList(const std::vector<std::uint32_t>& places) const;
    InventoryMetrics metrics(const std::vector<std::uint32_t>& places,
                             const std::vector<InventoryStockGroup>& groups) const;
    InventoryMetrics metrics(const std::vector<std::uint32_t>& places,
                             const InventoryGroupList& groups) const;
    // The group of all rows of a product and branch, by its number (the order groups first appear
    // among the rows).
    const InventoryStockGroup& wholeGroup(std::uint32_t group) const { return wholeGroups_[group]; }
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
    struct GroupFigures {
        double inventoryValue = 0;
        std::int32_t product = -1;
        bool low = false;
        bool out = false;
    };
    struct CategoryTest;
    CategoryTest categoryTest(const InventoryAdvancedFilters& filters) const;
    // Whether the quick flags and the advanced filters keep the row (the search is the pool's).
    bool passesFlags(std::uint32_t place, const InventoryStockSelection& selection,
                     const CategoryTest& category) const;
    template <class Figures>
    InventoryMetrics metricsOf(const std::vector<std::uint32_t>& places, std::size_t groupCount,
                               Figures&& figures) const;
    GroupFigures figuresOf(const InventoryStockGroup& group) const;
    bool passesAdvanced(std::uint32_t place, const InventoryAdvancedFilters& filters,
                        const CategoryTest& category) const;
    // A row's texts lower-cased, each followed by U+001F.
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
    // The watch's search text of each row, text i the row at place i: a search reads only the runs
    // of rows that may hold its key, in one pass over their texts laid end to end.
    TextPool storedTexts_;
    // The field texts of every row end to end in one buffer (a heap block per text would cost more
    // than most texts): row i's starts at fieldStarts_[i] and ends where the next begins.
    std::string fieldTexts_;
    std::vector<std::uint32_t> fieldStarts_;
    std::vector<std::uint32_t> nameRanks_;
    // The trimmed category names in the order rows first name them.
    std::vector<std::string> categoryNames_;
    InventoryStockKeys keys_;
    // Worked out once per table, so that a selection copies rather than recomputes: the group of
    // all rows of each product and branch, how many rows it has, and whether its figures are the
    // same in any order of its rows (one row, or a product-level row and no scope twice).
    std::vector<InventoryStockGroup> wholeGroups_;
    std::vector<std::uint32_t> groupSizes_;
    std::vector<std::uint8_t> orderFree_;
    // What the headline figures read of each whole group, side by side: a selection's figures
    // then read 16 bytes a group instead of the group and its shown row.
    std::vector<GroupFigures> wholeFigures_;
    // Each group's "branch::product" key by its hash, sorted: the reorder suggestions are matched
    // against the visible groups without a text per visible row.
    std::vector<std::pair<std::size_t, std::uint32_t>> groupKeyHashes_;
    std::string groupKey(std::uint32_t group) const;
    // Every place in each order but relevance (the stored order), ties kept in stored order: a
    // sorted selection is the places of its order that the selection keeps, with no sort.
    std::array<std::vector<std::uint32_t>, std::size(kInventorySorts) - 1> ranked_;
    // What a selection that keeps every row shows in each order, worked out with the table: a
    // search every row matches (a first letter, most often) or a sort with no search would
    // otherwise group all rows again on the UI thread.
    struct EveryRowShown {
        InventoryGroupList groups;
        InventoryMetrics metrics;
        InventoryGroupList lowGroups;
    };
    std::array<EveryRowShown, std::size(kInventorySorts)> everyRow_;
    static std::size_t orderOf(const InventoryStockSelection& selection);
    std::size_t productCount_ = 0;
    std::vector<std::string> categories_;
};

}  // namespace nelvo
