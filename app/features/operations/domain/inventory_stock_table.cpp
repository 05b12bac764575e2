/*
 * Answers the stock list's searches, filters, sorts, groupings and headline counts from indexes
 * built once over the rows. The constructor numbers products, categories and groups and ranks the
 * rows in each sort order, so later queries mostly compare small numbers. A selection is first
 * turned into places, meaning row numbers in display order; these are folded into groups, and both
 * feed the metrics. A group list holds numbers that may point into the table, so it must be read
 * with the table that made it. Selections on one thread share scratch arrays, which must be reset
 * before each use ends.
 */
#include "features/operations/domain/inventory_stock_table.h"

#include "core/text/unicode_trim.h"
#include "features/operations/domain/operations_search.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace nelvo {
namespace {

// Ends each field of a row's field text, so a query without this character cannot match across two
// fields: "ab" does not hit a SKU ending in "a" followed by a barcode starting with "b".
constexpr char kFieldSeparator = '\x1f';

// The view borrows the optional's string and must not outlive it; an absent text gives an empty
// view.
std::string_view textOf(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
}

bool blank(const std::optional<std::string>& text) {
    return trimUnicodeWhitespace(textOf(text)).empty();
}

// What a selection works in, kept per thread between selections: arrays this large allocated
// afresh would be written into new pages, a page fault every 4 KB, on every keystroke. Between
// selections every slot is -1 and every mark 0.
struct SelectionScratch {
    // One group of several rows met during a groupList call. The count and last place follow the
    // walk, inOrder turns false for good once a place does not exceed the one before it, and whole
    // is settled after the walk.
    struct Slot {
        std::uint32_t group = 0;
        std::uint32_t count = 0;
        std::uint32_t last = 0;
        bool inOrder = true;
        bool whole = false;
        // The group's place in the list being made.
        std::uint32_t entry = 0;
    };
    // Maps a group number to its index in slots. It only grows, and tables of different sizes used
    // on the same thread share it.
    std::vector<std::int32_t> slotOf;
    std::vector<Slot> slots;
    std::vector<std::uint8_t> kept;
    std::vector<std::uint32_t> partPlaces;
};

SelectionScratch& selectionScratch() {
    thread_local SelectionScratch scratch;
    return scratch;
}

}  // namespace

InventoryGroupList::InventoryGroupList(std::vector<InventoryStockGroup> groups) : own_(std::move(groups)) {
    entries_.resize(own_.size());
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        // With the flag set on each entry, `at` reads from own_ and never needs the table's
        // groups.
        entries_[i] = kOwn | i;
    }
}

// An entry with the kOwn bit is an index into own_ once the bit is removed; without it, the entry
// is the number of a whole group in the table. The row is not range-checked.
const InventoryStockGroup& InventoryGroupList::at(const InventoryStockTable& table, std::size_t row) const {
    const std::uint32_t entry = entries_[row];
    return entry & kOwn ? own_[entry & ~kOwn] : table.wholeGroup(entry);
}

std::vector<InventoryStockGroup> InventoryGroupList::groups(const InventoryStockTable& table) const {
    std::vector<InventoryStockGroup> all;
    all.reserve(entries_.size());
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        all.push_back(at(table, row));
    }
    return all;
}

// An active test with kNoCategory stands for a chosen category that no row has, and it rejects
// every row.
struct InventoryStockTable::CategoryTest {
    bool active = false;
    std::uint32_t category = kNoCategory;
};

// The order of the steps matters. Facts and texts come first, then name ranks, keys and whole
// groups, then what is derived from those. The ready answers for all rows come last, because they
// call groupList and metrics, which read nearly everything built before.
InventoryStockTable::InventoryStockTable(InventoryStockRows rows, InventoryCatalogRows catalog)
    : rows_(std::move(rows), std::move(catalog)) {
    const std::uint32_t count = std::uint32_t(rows_.size());
    facts_.reserve(count);
    // One start more than there are rows, so the end of a row's text is always the next start, for
    // the last row too.
    fieldStarts_.reserve(std::size_t(count) + 1);
    {
        // Lower-casing keeps most texts at their length: reserving their sum spares the buffers'
        // doublings, which would leave freed blocks as large as the texts behind in the heap.
        std::size_t storedBytes = 0;
        std::size_t fieldBytes = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const InventoryStockRecord& raw = rows_.stored(i);
            const std::size_t shared =
                raw.productName.size() + textOf(raw.branchName).size() + textOf(raw.categoryName).size();
            // The 4 is for the blanks that join the five texts; the 7 below is for the separator
            // after each of seven fields.
            storedBytes += shared + textOf(raw.sku).size() + textOf(raw.barcode).size() + 4;
            fieldBytes += shared + textOf(rows_.sku(i)).size() + textOf(rows_.barcode(i)).size() +
                          textOf(raw.variantName).size() + textOf(raw.baseUnitCode).size() + 7;
        }
        storedTexts_.reserve(count, storedBytes);
        fieldTexts_.reserve(fieldBytes);
    }
    // The keys are views into the stored records' ids, so no id is copied. The map is dropped when
    // the constructor ends.
    std::unordered_map<std::string_view, std::int32_t> products;
    std::unordered_map<std::string, std::uint32_t> categoryOf;
    // The name keys end to end, ranked once below and then dropped.
    std::string names;
    std::vector<std::uint32_t> nameStarts;
    nameStarts.reserve(std::size_t(count) + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        const InventoryStockRecord& raw = rows_.stored(i);
        const std::string& status = rows_.status(i);
        const std::optional<std::string>& sku = rows_.sku(i);
        const std::optional<std::string>& barcode = rows_.barcode(i);
        Facts facts;
        // Two readings of low are kept: one from the status as stored, one from the status rows_
        // gives. A row stored as "healthy" that rows_ calls "low" passes the filters' lowOnly but
        // not the selection's own lowOnly.
        facts.storedLow = isLowInventoryStatus(raw.status);
        facts.storedOut = raw.status == "out_of_stock";
        facts.alignedLow = isLowInventoryStatus(status);
        facts.hasVariant = !blank(raw.storeProductVariantId) || !blank(raw.variantName);
        facts.hasBarcode = !blank(barcode);
        if (const std::string_view id = trimUnicodeWhitespace(raw.storeProductId); !id.empty()) {
            // The map's size before insertion is the next free number, so the ids a, b, a give 0,
            // 1, 0. A blank id gets no number, and the row then stays out of the product counts.
            facts.product = products.try_emplace(id, std::int32_t(products.size())).first->second;
        }
        facts.category = kNoCategory;
        if (std::string category(trimUnicodeWhitespace(textOf(raw.categoryName))); !category.empty()) {
            // A category's number is its index in categoryNames_, so a name must be appended there
            // exactly when it is new to the map.
            const auto [found, added] =
                categoryOf.try_emplace(std::move(category), std::uint32_t(categoryNames_.size()));
            if (added) {
                categoryNames_.push_back(found->first);
            }
            facts.category = found->second;
        }
        facts_.push_back(facts);

        // Joining the texts with blanks lets one query span fields: "milk main" finds product
        // "Milk" in branch "Main". SKU and barcode are the stored ones here, while the field texts
        // below use those from rows_.
        storedTexts_.add(operationsSearchKey(
            raw.productName + ' ' + std::string(textOf(raw.branchName)) + ' ' + std::string(textOf(raw.sku)) +
            ' ' + std::string(textOf(raw.barcode)) + ' ' + std::string(textOf(raw.categoryName))));
        fieldStarts_.push_back(std::uint32_t(fieldTexts_.size()));
        for (std::string_view field :
             {std::string_view(raw.productName), textOf(raw.variantName), textOf(sku), textOf(barcode),
              textOf(raw.categoryName), textOf(raw.branchName), textOf(raw.baseUnitCode)}) {
            fieldTexts_ += operationsSearchKey(field);
            fieldTexts_ += kFieldSeparator;
        }
        nameStarts.push_back(std::uint32_t(names.size()));
        names += inventoryNameKey(raw);
    }
    storedTexts_.finishAdding();
    // Closes the last row's text; fieldText would otherwise have no end for it.
    fieldStarts_.push_back(std::uint32_t(fieldTexts_.size()));
    fieldTexts_.shrink_to_fit();
    productCount_ = products.size();
    nameStarts.push_back(std::uint32_t(names.size()));
    // The name order is worked out here once; a sort by name then compares numbers.
    {
        std::vector<std::string_view> nameKeys;
        nameKeys.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            // The views are cut only now that `names` is complete, since appending could move its
            // buffer and leave earlier views dangling.
            nameKeys.push_back(
                std::string_view(names).substr(nameStarts[i], nameStarts[i + 1] - nameStarts[i]));
        }
        nameRanks_ = inventoryNameRanks(nameKeys);
    }
    keys_ = inventoryStockKeys(rows_);
    // Sorts a copy for display. categoryNames_ itself must keep its order, because the category
    // numbers in facts_ are indexes into it.
    categories_ = sortedCategoryNames(categoryNames_);

    std::vector<std::uint32_t> all(count);
    std::iota(all.begin(), all.end(), std::uint32_t(0));
    // Groups are numbered in the order they first appear, so grouping every row in stored order
    // gives group n at n.
    wholeGroups_ = groupInventoryStockPlaces(rows_, keys_, all);
    groupSizes_.assign(keys_.groupCount, 0);
    orderFree_.assign(keys_.groupCount, 0);
    {
        std::uint32_t scopes = 0;
        for (std::uint32_t scope : keys_.scope) {
            // The highest scope key plus one is the number of marks needed, and 0 when there are
            // no rows.
            scopes = std::max(scopes, scope + 1);
        }
        std::vector<std::uint8_t> scopeSeen(scopes, 0);
        // Bit 1: a product-level row; bit 2: a scope met twice.
        std::vector<std::uint8_t> shape(keys_.groupCount, 0);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t group = keys_.group[i];
            ++groupSizes_[group];
            shape[group] |= keys_.productLevel[i] ? 1 : 0;
            // The mark is tested before it is set, so the first row of a scope leaves bit 2 alone
            // and a second one raises it.
            shape[group] |= scopeSeen[keys_.scope[i]] ? 2 : 0;
            scopeSeen[keys_.scope[i]] = 1;
        }
        // With one row per scope, a product-level row is the one shown and the one whose figures
        // count, whatever the order; without one, the first row shown and the order of the sums
        // follow the order of the rows.
        for (std::size_t group = 0; group < keys_.groupCount; ++group) {
            // A shape of exactly 1 means a product-level row and no repeated scope. Shapes 0, 2
            // and 3 depend on row order unless the group has a single row.
            orderFree_[group] = groupSizes_[group] == 1 || shape[group] == 1;
        }
    }
    wholeFigures_.reserve(wholeGroups_.size());
    for (const InventoryStockGroup& group : wholeGroups_) {
        wholeFigures_.push_back(figuresOf(group));
    }
    groupKeyHashes_.reserve(wholeGroups_.size());
    for (std::uint32_t group = 0; group < wholeGroups_.size(); ++group) {
        groupKeyHashes_.emplace_back(std::hash<std::string>{}(groupKey(group)), group);
    }
    // Sorting by hash puts equal hashes side by side for the binary search in reorder. No key
    // strings are stored, so a hit there must be confirmed against the full key.
    std::sort(groupKeyHashes_.begin(), groupKeyHashes_.end());
    // Order 0 is relevance, which is the stored order and needs no ranking; that is why ranked_ is
    // indexed one lower than the sort order.
    for (std::size_t order = 1; order < std::size(kInventorySorts); ++order) {
        ranked_[order - 1] = all;
        sortInventoryIndices(ranked_[order - 1], kInventorySorts[order], rows_, &nameRanks_);
    }
    for (std::size_t order = 0; order < std::size(kInventorySorts); ++order) {
        const std::vector<std::uint32_t>& places = order == 0 ? all : ranked_[order - 1];
        EveryRowShown& shown = everyRow_[order];
        shown.groups = groupList(places);
        shown.metrics = metrics(places, shown.groups);
        shown.lowGroups = groupList(lowOf(places));
    }
}

// A sort value that is not in the list falls back to 0, the stored order, which keeps the result a
// valid index into everyRow_.
std::size_t InventoryStockTable::orderOf(const InventoryStockSelection& selection) {
    const std::size_t order = std::size_t(
        std::find(std::begin(kInventorySorts), std::end(kInventorySorts), selection.filters.sortBy) -
        std::begin(kInventorySorts));
    return order < std::size(kInventorySorts) ? order : 0;
}

std::string_view InventoryStockTable::fieldText(std::uint32_t place) const {
    return std::string_view(fieldTexts_)
        .substr(fieldStarts_[place], fieldStarts_[place + 1] - fieldStarts_[place]);
}

// The chosen name is compared exactly, letter case included, with the trimmed names of the rows.
// An empty name counts as no category filter.
InventoryStockTable::CategoryTest InventoryStockTable::categoryTest(
    const InventoryAdvancedFilters& filters) const {
    CategoryTest test;
    if (filters.categoryName && !filters.categoryName->empty()) {
        test.active = true;
        const auto found = std::find(categoryNames_.begin(), categoryNames_.end(), *filters.categoryName);
        if (found != categoryNames_.end()) {
            test.category = std::uint32_t(found - categoryNames_.begin());
        }
    }
    return test;
}

bool InventoryStockTable::passesAdvanced(std::uint32_t place, const InventoryAdvancedFilters& filters,
                                         const CategoryTest& category) const {
    const Facts& facts = facts_[place];
    if (filters.lowOnly && !facts.alignedLow) {
        return false;
    }
    if (filters.outOfStockOnly && rows_.status(place) != "out_of_stock") {
        return false;
    }
    // The kNoCategory check is needed because rows without a category carry that same value;
    // without it, an unknown category would show all of them.
    if (category.active && (category.category == kNoCategory || facts.category != category.category)) {
        return false;
    }
    if (filters.variantsOnly && !facts.hasVariant) {
        return false;
    }
    return !filters.barcodeOnly || facts.hasBarcode;
}

// The selection's own flags look at the stored status, before the advanced filters look at the one
// from rows_.
bool InventoryStockTable::passesFlags(std::uint32_t place, const InventoryStockSelection& selection,
                                      const CategoryTest& category) const {
    const Facts& facts = facts_[place];
    if ((selection.lowOnly && !facts.storedLow) || (selection.outOfStockOnly && !facts.storedOut)) {
        return false;
    }
    return passesAdvanced(place, selection.filters, category);
}

std::vector<std::uint32_t> InventoryStockTable::visible(const InventoryStockSelection& selection) const {
    const std::string key = operationsSearchKey(selection.query);
    const CategoryTest category = categoryTest(selection.filters);
    const std::uint32_t count = std::uint32_t(rows_.size());
    // The rows whose text holds the key, in stored order (all rows for no key), those the flags
    // and filters keep taken in place.
    std::vector<std::uint32_t> places;
    places.reserve(count);
    const InventoryAdvancedFilters& filters = selection.filters;
    // When nothing but a query or a sort is chosen, the per-row tests are skipped altogether.
    const bool flagged = selection.lowOnly || selection.outOfStockOnly || filters.lowOnly ||
                         filters.outOfStockOnly || category.active || filters.variantsOnly ||
                         filters.barcodeOnly;
    if (key.empty()) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!flagged || passesFlags(i, selection, category)) {
                places.push_back(i);
            }
        }
    } else {
        storedTexts_.holding(key, places);
        if (flagged) {
            std::erase_if(places,
                          [&](std::uint32_t place) { return !passesFlags(place, selection, category); });
        }
    }
    const std::size_t order = orderOf(selection);
    if (order == 0) {
        return places;
    }
    // The kept rows are marked, and the kept order is then walked and the marked places taken,
    // which is the stable sort of them.
    if (places.size() == count) {
        // A place appears at most once, so a full count means all rows are kept and the ready
        // ranking is the answer.
        return ranked_[order - 1];
    }
    std::vector<std::uint8_t>& kept = selectionScratch().kept;
    // The marks are shared with other tables on this thread, so they grow to the largest row count
    // seen; new ones start at 0.
    if (kept.size() < count) {
        kept.resize(count, 0);
    }
    for (std::uint32_t place : places) {
        kept[place] = 1;
    }
    places.clear();
    for (std::uint32_t place : ranked_[order - 1]) {
        if (kept[place]) {
            // Clearing while walking restores the scratch, since the ranking holds every place.
            // With places 1, 4, 6 and a ranking of 4, 0, 6, 1, the result is 4, 6, 1.
            kept[place] = 0;
            places.push_back(place);
        }
    }
    return places;
}

InventoryStockShown InventoryStockTable::shown(const InventoryStockSelection& selection) const {
    InventoryStockShown shown;
    shown.selection = selection;
    shown.visible = visible(selection);
    // When all rows show, filters and query no longer matter and the answer depends on the sort
    // order alone, so the one prepared by the constructor is copied. An empty table takes the
    // general path.
    if (!shown.visible.empty() && shown.visible.size() == rows_.size()) {
        const EveryRowShown& every = everyRow_[orderOf(selection)];
        shown.groups = every.groups;
        shown.metrics = every.metrics;
        shown.lowGroups = every.lowGroups;
        return shown;
    }
    shown.groups = groupList(shown.visible);
    shown.metrics = metrics(shown.visible, shown.groups);
    shown.lowGroups = groupList(lowOf(shown.visible));
    return shown;
}

InventoryStockView InventoryStockTable::view(const InventoryStockSelection& selection) const {
    InventoryStockShown picked = shown(selection);
    InventoryStockView view;
    view.selection = std::move(picked.selection);
    view.visible = std::move(picked.visible);
    // Whole groups are mere numbers in the list, so they are copied out of this table to make a
    // view that stands without it.
    view.groups = picked.groups.groups(*this);
    view.metrics = picked.metrics;
    view.lowGroups = picked.lowGroups.groups(*this);
    return view;
}

// Keeps the order of the places. The low list groups just these rows, so a product with one low
// variant of three appears there with that variant's figures alone.
std::vector<std::uint32_t> InventoryStockTable::lowOf(const std::vector<std::uint32_t>& places) const {
    std::vector<std::uint32_t> low;
    for (std::uint32_t place : places) {
        if (facts_[place].alignedLow) {
            low.push_back(place);
        }
    }
    return low;
}

std::vector<InventoryStockGroup> InventoryStockTable::groups(const std::vector<std::uint32_t>& places) const {
    return groupList(places).groups(*this);
}

// Say group 0 has rows 0 and 2, group 1 has row 1, and group 2 has rows 3 and 4. The places 1, 0,
// 3, 2 give the entries 1, 0 and kOwn|0: group 0 is complete and in order, so the kept one serves,
// while group 2 lacks row 4 and is grouped afresh from place 3.
InventoryGroupList InventoryStockTable::groupList(const std::vector<std::uint32_t>& places) const {
    SelectionScratch& scratch = selectionScratch();
    if (scratch.slotOf.size() < keys_.groupCount) {
        scratch.slotOf.resize(keys_.groupCount, -1);
    }
    // The groups in the order they first appear among the places; for each group of several
    // rows, how many of them the places hold and whether in stored order. A group of one row is
    // whole wherever it shows, so it is listed as it comes, with no slot.
    scratch.slots.clear();
    InventoryGroupList list;
    list.entries_.reserve(places.size());
    for (std::uint32_t place : places) {
        const std::uint32_t group = keys_.group[place];
        if (groupSizes_[group] == 1) {
            list.entries_.push_back(group);
            continue;
        }
        std::int32_t& slot = scratch.slotOf[group];
        if (slot < 0) {
            slot = std::int32_t(scratch.slots.size());
            scratch.slots.push_back({group, 1, place, true, false, std::uint32_t(list.entries_.size())});
            list.entries_.push_back(group);
            continue;
        }
        SelectionScratch::Slot& at = scratch.slots[std::size_t(slot)];
        ++at.count;
        at.inOrder = at.inOrder && place > at.last;
        at.last = place;
    }
    // A group whose rows are all here, in an order that gives the same figures, is the kept one;
    // the others are grouped from their places here.
    bool parts = false;
    for (SelectionScratch::Slot& slot : scratch.slots) {
        slot.whole = slot.count == groupSizes_[slot.group] && (slot.inOrder || orderFree_[slot.group]);
        parts = parts || !slot.whole;
    }
    scratch.partPlaces.clear();
    if (parts) {
        // This takes a second walk because whether a group is whole is known only after all places
        // have been counted.
        for (std::uint32_t place : places) {
            const std::uint32_t group = keys_.group[place];
            if (groupSizes_[group] != 1 && !scratch.slots[std::size_t(scratch.slotOf[group])].whole) {
                scratch.partPlaces.push_back(place);
            }
        }
    }
    // The parts are numbered in the order their groups first appear, the order of their slots.
    std::uint32_t own = 0;
    for (const SelectionScratch::Slot& slot : scratch.slots) {
        // Resets just the groups that were met, so the cost follows the selection and not the
        // table. It must come after the walk above, which still reads slotOf.
        scratch.slotOf[slot.group] = -1;
        if (!slot.whole) {
            list.entries_[slot.entry] = InventoryGroupList::kOwn | own++;
        }
    }
    if (parts) {
        list.own_ = groupInventoryStockPlaces(rows_, keys_, scratch.partPlaces);
    }
    return list;
}

// Each product has a byte of marks: 1 once tracked, 2 once counted as low, 4 once counted as out.
// A product low in two branches thus adds 1 to lowStock, while both groups add their value. An
// out-of-stock group also counts as low, so its product appears in both figures.
template <class Figures>
InventoryMetrics InventoryStockTable::metricsOf(const std::vector<std::uint32_t>& places,
                                                std::size_t groupCount, Figures&& figuresAt) const {
    InventoryMetrics metrics;
    std::vector<std::uint8_t> marks(productCount_, 0);
    for (std::uint32_t place : places) {
        if (const std::int32_t product = facts_[place].product; product >= 0 && !(marks[product] & 1)) {
            marks[product] |= 1;
            ++metrics.trackedSkus;
        }
    }
    for (std::size_t i = 0; i < groupCount; ++i) {
        const GroupFigures group = figuresAt(i);
        metrics.inventoryValue += group.inventoryValue;
        const std::int32_t product = group.product;
        // A group whose row has no product number still adds its value above, but cannot be
        // counted as a product.
        if (product < 0) {
            continue;
        }
        if (group.low && !(marks[product] & 2)) {
            marks[product] |= 2;
            ++metrics.lowStock;
        }
        if (group.out && !(marks[product] & 4)) {
            marks[product] |= 4;
            ++metrics.outOfStock;
        }
    }
    return metrics;
}

// The product comes from the shown row, while low and out come from the status of the group as a
// whole.
InventoryStockTable::GroupFigures InventoryStockTable::figuresOf(const InventoryStockGroup& group) const {
    return {group.inventoryValue, facts_[group.representative].product, isLowInventoryStatus(group.status),
            group.status == "out_of_stock"};
}

InventoryMetrics InventoryStockTable::metrics(const std::vector<std::uint32_t>& places,
                                              const std::vector<InventoryStockGroup>& groups) const {
    return metricsOf(places, groups.size(), [&](std::size_t i) { return figuresOf(groups[i]); });
}

InventoryMetrics InventoryStockTable::metrics(const std::vector<std::uint32_t>& places,
                                              const InventoryGroupList& groups) const {
    return metricsOf(places, groups.size(), [&](std::size_t i) {
        const std::uint32_t entry = groups.entries_[i];
        // Whole groups use figures worked out in the constructor, sparing the status comparisons;
        // groups made for this list are worked out now.
        return entry & InventoryGroupList::kOwn ? figuresOf(groups.own_[entry & ~InventoryGroupList::kOwn])
                                                : wholeFigures_[entry];
    });
}

std::vector<ReorderSuggestionRecord> InventoryStockTable::reorder(
    const std::vector<ReorderSuggestionRecord>& suggestions,
    const std::vector<std::uint32_t>& visiblePlaces) const {
    if (suggestions.empty()) {
        return suggestions;
    }
    std::vector<ReorderSuggestionRecord> kept;
    if (visiblePlaces.empty()) {
        return kept;
    }
    // A suggestion stays when a visible row's "branch::product" is its own; every row of a group
    // has the group's ids, so the visible groups stand for the visible rows.
    std::vector<std::uint8_t> visibleGroups(keys_.groupCount, 0);
    for (std::uint32_t place : visiblePlaces) {
        visibleGroups[keys_.group[place]] = 1;
    }
    for (const ReorderSuggestionRecord& suggestion : suggestions) {
        const std::string key = suggestion.branchId + "::" + suggestion.productId;
        const std::size_t hash = std::hash<std::string>{}(key);
        // Group 0 is the lowest number a pair can hold, so the search lands on the first entry
        // with this hash.
        auto candidate = std::lower_bound(groupKeyHashes_.begin(), groupKeyHashes_.end(),
                                          std::pair<std::size_t, std::uint32_t>(hash, 0));
        for (; candidate != groupKeyHashes_.end() && candidate->first == hash; ++candidate) {
            // Different keys can share a hash, so the full key decides; the cheap visibility test
            // goes first to avoid building strings. The break keeps a suggestion from being added
            // twice.
            if (visibleGroups[candidate->second] && groupKey(candidate->second) == key) {
                kept.push_back(suggestion);
                break;
            }
        }
    }
    return kept;
}

// Joins branch and product ids in the same form that reorder builds for a suggestion; the two must
// stay alike for any suggestion to be found.
std::string InventoryStockTable::groupKey(std::uint32_t group) const {
    const InventoryStockRecord& stored = rows_.stored(wholeGroups_[group].representative);
    return stored.branchId + "::" + stored.storeProductId;
}

// Searches the field texts, so the query must lie within one field, unlike in visible: "milk main"
// does not match "Milk" in "Main". The variant name and unit code are searched too.
std::size_t InventoryStockTable::countMatching(const InventoryAdvancedFilters& filters,
                                               std::string_view query) const {
    const std::string key = operationsSearchKey(query);
    const CategoryTest category = categoryTest(filters);
    std::size_t count = 0;
    for (std::uint32_t i = 0; i < rows_.size(); ++i) {
        if ((key.empty() || fieldText(i).find(key) != std::string_view::npos) &&
            passesAdvanced(i, filters, category)) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> InventoryStockTable::autocompleteOptions(
    std::string_view text, const std::vector<std::string>& recent,
    const InventoryAdvancedFilters& filters) const {
    const std::string key = operationsSearchKey(text);
    // With nothing typed, the recent searches are returned as they are, without the limit of 8.
    if (key.empty()) {
        return recent;
    }
    std::vector<std::string> options;
    const auto add = [&](std::string_view value) {
        const std::string_view trimmedValue = trimUnicodeWhitespace(value);
        // The row matched through at least one field, so each value is tested again on its own to
        // leave out the ones that do not hold the key.
        if (trimmedValue.empty() || !matchesOperationsSearch(key, {trimmedValue})) {
            return;
        }
        if (std::find(options.begin(), options.end(), trimmedValue) == options.end()) {
            options.emplace_back(trimmedValue);
        }
    };
    // Recent searches go in first, so they come ahead of row texts and survive the cut to 8.
    for (const std::string& entry : recent) {
        if (matchesOperationsSearch(key, {entry}) &&
            std::find(options.begin(), options.end(), entry) == options.end()) {
            options.push_back(entry);
        }
    }
    const CategoryTest category = categoryTest(filters);
    // The limit is checked between rows, and one row can add up to six values, so the list may
    // pass 8 and is cut afterwards.
    for (std::uint32_t i = 0; i < rows_.size() && options.size() < 8; ++i) {
        // A row none of whose texts holds the key adds nothing: skip it without lower-casing.
        if (fieldText(i).find(key) == std::string_view::npos || !passesAdvanced(i, filters, category)) {
            continue;
        }
        const InventoryStockRecord& record = rows_.stored(i);
        for (std::string_view value :
             {std::string_view(record.productName), textOf(record.variantName), textOf(rows_.sku(i)),
              textOf(rows_.barcode(i)), textOf(record.categoryName), textOf(record.branchName)}) {
            add(value);
        }
    }
    if (options.size() > 8) {
        options.resize(8);
    }
    return options;
}

}  // namespace nelvo
