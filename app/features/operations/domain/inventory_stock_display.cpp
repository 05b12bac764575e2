/*
 * Turns stock records into what an inventory list shows: aligned with the catalogue, filtered,
 * sorted, grouped and counted. Sorting and grouping work on places, 32-bit indexes into a row
 * collection, instead of moving records about. The keys number each row's group and scope once,
 * and grouping can then run over different selections of the same rows, so keys and rows must
 * agree in order and length. Two templates carry that work for plain records and aligned rows
 * alike, and the metrics read the groups together with the records their representatives index.
 */
#include "features/operations/domain/inventory_stock_display.h"

#include "core/text/unicode_trim.h"
#include "features/operations/domain/inventory_aligned_rows.h"
#include "features/operations/domain/inventory_stock_status.h"
#include "features/operations/domain/operations_search.h"
#include "features/products/products.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace nelvo {
namespace {

std::string trimmed(std::string_view text) {
    return std::string(trimUnicodeWhitespace(text));
}

std::string trimmed(const std::optional<std::string>& text) {
    return text ? trimmed(std::string_view(*text)) : std::string();
}

// Maps trimmed product ids to pointers into the catalogue, which must outlive the index. Blank ids
// are skipped, and a repeated id keeps the later product. Both callers take an empty index to mean
// there is no catalogue to judge by, and return their records as they came.
std::unordered_map<std::string, const InventoryCatalogProduct*> catalogIndex(
    const std::vector<InventoryCatalogProduct>& catalog) {
    std::unordered_map<std::string, const InventoryCatalogProduct*> index;
    index.reserve(catalog.size());
    for (const InventoryCatalogProduct& product : catalog) {
        std::string id = trimmed(std::string_view(product.id));
        if (!id.empty()) {
            index[std::move(id)] = &product;
        }
    }
    return index;
}

// A missing variant or branch name adds an empty string, so product-level rows get a key built the
// same way as the others.
std::string nameKey(const InventoryStockRecord& record) {
    return operationsSearchKey(record.productName + ' ' + record.variantName.value_or("") + ' ' +
                               record.branchName.value_or(""));
}

// A vector of records read the way the pipeline reads InventoryAlignedRows: each record is both
// the row as stored and its aligned figures. Grouping and sorting are written once over either.
struct WholeRecords {
    // A reference, not a copy: the wrapper is made for a single call and must not outlive the
    // vector it reads.
    const std::vector<InventoryStockRecord>& records;
    std::size_t size() const { return records.size(); }
    const InventoryStockRecord& stored(std::uint32_t i) const { return records[i]; }
    double availableQuantity(std::uint32_t i) const { return records[i].availableQuantity; }
    double onHandQuantity(std::uint32_t i) const { return records[i].onHandQuantity; }
    double reorderLevel(std::uint32_t i) const { return records[i].reorderLevel; }
    const std::string& status(std::uint32_t i) const { return records[i].status; }
};

// Gives each key its dense position in sorted order, with equal keys sharing one: {"pear",
// "apple", "pear"} yields {1, 0, 1}. Later sorts compare these numbers in place of strings, and
// the shared rank lets a stable sort leave equal names in their incoming order.
template <class Key>
std::vector<std::uint32_t> ranksOf(const std::vector<Key>& nameKeys) {
    std::vector<std::uint32_t> order(nameKeys.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The sort need not be stable, since equal keys receive the same rank whichever of them comes
    // first.
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return nameKeys[a] < nameKeys[b]; });
    std::vector<std::uint32_t> ranks(nameKeys.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && nameKeys[order[i - 1]] != nameKeys[order[i]]) {
            ++rank;
        }
        ranks[order[i]] = rank;
    }
    return ranks;
}

// A row's group is its product and branch, its scope within the group its variant id, else its
// variant name, else the product itself. Ids are numbered as they are met (views into the rows,
// which outlive the call), so the keys are pairs of numbers and building them for 200,000 rows
// allocates no string per row.
template <class Rows>
InventoryStockKeys stockKeysOf(const Rows& rows) {
    InventoryStockKeys keys;
    keys.group.reserve(rows.size());
    keys.scope.reserve(rows.size());
    keys.productLevel.reserve(rows.size());
    std::unordered_map<std::string_view, std::uint32_t> products, branches;
    // These maps own their strings, because the trimmed and normalized texts are temporaries that
    // a view would outlive.
    std::unordered_map<std::string, std::uint32_t> variantIds, variantNames;
    std::unordered_map<std::uint64_t, std::uint32_t> groups, scopes;
    products.reserve(rows.size());
    groups.reserve(rows.size());
    scopes.reserve(rows.size());
    // The map's size is read before the insertion, so a new text gets the next number, counting
    // from 0. try_emplace leaves an existing entry alone, so a text met again gets its first
    // number back.
    const auto number = [](auto& numbers, auto&& text) {
        return numbers.try_emplace(std::forward<decltype(text)>(text), std::uint32_t(numbers.size()))
            .first->second;
    };
    for (std::uint32_t i = 0; i < rows.size(); ++i) {
        const InventoryStockRecord& record = rows.stored(i);
        const std::uint64_t product = number(products, std::string_view(record.storeProductId));
        // The product's number fills the high 32 bits and the branch's the low ones: product 3 in
        // branch 1 is (3 << 32) | 1. The product is held in 64 bits because shifting a 32-bit
        // value by 32 is undefined.
        const std::uint64_t pair = (product << 32) | number(branches, std::string_view(record.branchId));
        const std::uint32_t group = number(groups, pair);
        keys.group.push_back(group);
        std::string variantId = trimmed(record.storeProductVariantId);
        std::string variantName =
            variantId.empty() ? normalizedInventoryVariantName(record.variantName) : std::string();
        // Within the group: 0 for the product, else the scope's kind in the top two bits and its
        // variant's number below (far more than any store's variants).
        std::uint32_t scope = 0;
        if (!variantId.empty()) {
            // Variant id number 5 becomes 0x40000005, and variant name number 5 becomes
            // 0x80000005, so the two kinds cannot collide. The kind bit also keeps variant number
            // 0 apart from the product's own scope of 0.
            scope = (std::uint32_t(1) << 30) | number(variantIds, std::move(variantId));
        } else if (!variantName.empty()) {
            scope = (std::uint32_t(2) << 30) | number(variantNames, std::move(variantName));
        }
        keys.productLevel.push_back(scope == 0);
        // Joining the group to the scope makes the number unique across groups: the same variant
        // in two branches gets two scope numbers.
        keys.scope.push_back(number(scopes, (std::uint64_t(group) << 32) | scope));
    }
    keys.groupCount = groups.size();
    return keys;
}

template <class Rows>
std::vector<InventoryStockGroup> groupPlaces(const Rows& rows, const InventoryStockKeys& keys,
                                             const std::vector<std::uint32_t>& places) {
    // Each group's places, in the order the groups first appear, laid out in one array by their
    // group's slot (a counting sort): the slot table is indexed by the dense group key, so grouping
    // is linear in the selection and allocates the same few arrays for 200,000 rows as for ten.
    std::vector<std::int32_t> slotOf(keys.groupCount, -1);
    std::vector<std::uint32_t> slotOfPlace(places.size());
    // Holds each slot's member count during the first pass and the slot's start offset after the
    // second.
    std::vector<std::uint32_t> starts;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A slot of -1 means the group has not been met in this selection; its first place claims
        // the next free slot, which fixes the order of the groups in the result.
        std::int32_t& slot = slotOf[keys.group[places[i]]];
        if (slot < 0) {
            slot = std::int32_t(starts.size());
            starts.push_back(0);
        }
        slotOfPlace[i] = std::uint32_t(slot);
        ++starts[std::size_t(slot)];
    }
    std::uint32_t offset = 0;
    for (std::uint32_t& start : starts) {
        // exchange stores the running offset and hands back the old count, so counts {2, 3, 1}
        // become starts {0, 2, 5} and the offset ends at 6.
        offset += std::exchange(start, offset);
    }
    // The closing entry gives the last slot an end, as a slot runs from its start to the next
    // one's. For an empty selection this is the only entry, and no group is built.
    starts.push_back(offset);
    std::vector<std::uint32_t> members(places.size());
    {
        // A separate write cursor for each slot leaves the starts intact for the slicing below.
        // Filling in selection order keeps the places of a group in the order they were given.
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < places.size(); ++i) {
            members[next[slotOfPlace[i]]++] = places[i];
        }
    }
    std::vector<InventoryStockGroup> groups;
    groups.reserve(starts.size() - 1);
    std::vector<std::uint32_t> scopes, productLevel, variants;
    for (std::size_t slot = 0; slot + 1 < starts.size(); ++slot) {
        const auto group = std::span(members).subspan(starts[slot], starts[slot + 1] - starts[slot]);
        // One record per scope: the first, unless a later one names a base unit code it lacks.
        scopes.clear();
        for (std::uint32_t place : group) {
            const auto found = std::find_if(scopes.begin(), scopes.end(), [&](std::uint32_t kept) {
                return keys.scope[kept] == keys.scope[place];
            });
            if (found == scopes.end()) {
                scopes.push_back(place);
                continue;
            }
            const auto& kept = rows.stored(*found).baseUnitCode;
            const auto& unit = rows.stored(place).baseUnitCode;
            // The replacement takes over the position of the record it displaces. Once the kept
            // record has a code it is not displaced again, so among several records with codes the
            // first one wins.
            if ((!kept || kept->empty()) && unit && !unit->empty()) {
                *found = place;
            }
        }
        productLevel.clear();
        variants.clear();
        for (std::uint32_t place : scopes) {
            (keys.productLevel[place] ? productLevel : variants).push_back(place);
        }
        InventoryStockGroup shown;
        // A slot exists only because some place claimed it, so there is at least one scope and
        // front() is valid. Product-level rows of a group all share scope 0, so after the pass
        // above at most one of them is left.
        shown.representative = productLevel.empty() ? scopes.front() : productLevel.front();
        shown.variantCount = int(variants.size());
        // Without a product-level row the group's levels are the sums over its variants: reorder
        // levels of 2 and 3 give 5. With one, its own levels stand for the group and those of the
        // variants are ignored.
        if (productLevel.empty()) {
            for (std::uint32_t place : variants) {
                shown.reorderLevel += rows.reorderLevel(place);
                shown.minimumLevel += rows.stored(place).minimumLevel;
            }
        } else {
            shown.reorderLevel = rows.reorderLevel(shown.representative);
            shown.minimumLevel = rows.stored(shown.representative).minimumLevel;
        }
        // Product and variant quantities are never added together. A product row of 10 beside
        // variants of 4 and 6 shows 10, not 20; the variants are summed only when the product row
        // is absent.
        for (std::uint32_t place : productLevel.empty() ? variants : productLevel) {
            const InventoryStockRecord& stored = rows.stored(place);
            shown.availableQuantity += rows.availableQuantity(place);
            shown.onHandQuantity += rows.onHandQuantity(place);
            shown.inTransitQuantity += stored.inTransitQuantity;
            shown.inventoryValue += stored.inventoryValue;
        }
        // Worked out from the group's totals, so it has to follow the sums above; the
        // representative's own status is only passed in beside them.
        shown.status = inventoryStockStatus(shown.availableQuantity, shown.minimumLevel, shown.reorderLevel,
                                            rows.status(shown.representative));
        groups.push_back(std::move(shown));
    }
    return groups;
}

template <class Rows>
void sortPlaces(std::vector<std::uint32_t>& indices, InventorySort sort, const Rows& rows,
                const std::vector<std::uint32_t>* nameRanks) {
    // The keys are read once into pairs beside their places and the pairs sorted: a comparison
    // then reads two adjacent numbers, not two stock records far apart in memory.
    const auto by = [&](auto key, bool descending) {
        std::vector<std::pair<double, std::uint32_t>> keyed;
        keyed.reserve(indices.size());
        for (std::uint32_t place : indices) {
            // Negating the key lets one ascending comparison serve both directions. Ties then keep
            // their incoming order in descending sorts too, which reversing an ascending result
            // would not do.
            keyed.emplace_back(descending ? -double(key(place)) : double(key(place)), place);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            indices[i] = keyed[i].second;
        }
    };
    switch (sort) {
        // The places arrive in relevance order, so leaving them untouched is the sort.
        case InventorySort::relevance:
            return;
        case InventorySort::nameAsc:
            // The ranks are looked up by place, so they must cover the whole row collection and
            // not just the places being sorted. A 32-bit rank converts to double exactly, so no
            // two ranks merge.
            if (nameRanks) {
                return by([&](std::uint32_t place) { return (*nameRanks)[place]; }, false);
            } else {
                // There is a slot for every row so that a place can index it directly, but only
                // the selected rows have their key built, once each instead of at every
                // comparison.
                std::vector<std::string> keys(rows.size());
                for (std::uint32_t i : indices) {
                    keys[i] = nameKey(rows.stored(i));
                }
                std::stable_sort(indices.begin(), indices.end(),
                                 [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
            }
            return;
        case InventorySort::availableHigh:
            return by([&](std::uint32_t place) { return rows.availableQuantity(place); }, true);
        case InventorySort::availableLow:
            return by([&](std::uint32_t place) { return rows.availableQuantity(place); }, false);
        case InventorySort::valueHigh:
            return by([&](std::uint32_t place) { return rows.stored(place).inventoryValue; }, true);
        case InventorySort::reorderHigh:
            return by([&](std::uint32_t place) { return rows.reorderLevel(place); }, true);
    }
}

}  // namespace

// An absent argument keeps the current setting, while an explicit false switches it off. The other
// filters and the sort carry over unchanged.
InventoryAdvancedFilters InventoryAdvancedFilters::copyWith(std::optional<bool> low,
                                                            std::optional<bool> outOfStock) const {
    InventoryAdvancedFilters next = *this;
    next.lowOnly = low.value_or(lowOnly);
    next.outOfStockOnly = outOfStock.value_or(outOfStockOnly);
    return next;
}

int InventoryAdvancedFilters::activeCount() const {
    // Each condition adds 0 or 1. An empty category name counts as no filter, just as
    // matchesInventoryAdvancedFilters treats it, and a sort other than relevance counts as one.
    return int(lowOnly) + int(outOfStockOnly) + int(variantsOnly) + int(barcodeOnly) +
           int(categoryName && !categoryName->empty()) + int(sortBy != InventorySort::relevance);
}

InventoryCatalogProduct inventoryCatalogProductOf(const PosProduct& product) {
    // Both initializers here are positional, so they depend on the order in which the catalogue
    // types take their values.
    InventoryCatalogProduct lean{
        product.id, product.trackInventory, product.stockOnHand, product.stockThresholdLow, {}};
    lean.variants.reserve(product.variants.size());
    for (const PosVariant& variant : product.variants) {
        lean.variants.push_back({variant.id, variant.name, variant.sku, variant.barcode, variant.stockOnHand,
                                 variant.trackInventory});
    }
    return lean;
}

// Out of stock counts as low as well, so inventoryMetrics puts such a product in both its low and
// its out-of-stock count.
bool isLowInventoryStatus(std::string_view status) {
    return status == "low" || status == "critical" || status == "out_of_stock";
}

InventoryStockRecord projectStock(const InventoryStockRecord& record, const InventoryCatalogProduct& product,
                                  const InventoryCatalogVariant* variant) {
    const InventoryLiveFigures live = liveInventoryFigures(record, product, variant);
    InventoryStockRecord next = record;
    // On-hand and available both take the live quantity. Fields that are not assigned here, such
    // as the minimum level and the inventory value, stay as the record had them.
    next.onHandQuantity = live.quantity;
    next.availableQuantity = live.quantity;
    next.reorderLevel = live.reorderLevel;
    next.status = inventoryStockStatus(live.quantity, record.minimumLevel, live.reorderLevel, record.status);
    if (variant && variant->sku) {
        next.sku = variant->sku;
    }
    if (variant && variant->barcode) {
        next.barcode = variant->barcode;
    }
    return next;
}

std::vector<InventoryStockRecord> alignInventoryStocksWithCatalog(
    const std::vector<InventoryStockRecord>& records, const std::vector<InventoryCatalogProduct>& catalog) {
    const auto index = catalogIndex(catalog);
    if (index.empty()) {
        return records;
    }
    std::vector<InventoryStockRecord> aligned;
    aligned.reserve(records.size());
    for (const InventoryStockRecord& record : records) {
        const auto found = index.find(trimmed(std::string_view(record.storeProductId)));
        // A record of a product the catalogue does not hold is passed through as it is, so the
        // result keeps the length and order of the input and places stay valid for both.
        if (found == index.end()) {
            aligned.push_back(record);
            continue;
        }
        aligned.push_back(
            projectStock(record, *found->second, matchingInventoryVariant(record, *found->second)));
    }
    return aligned;
}

std::vector<InventoryStockRecord> filterInventoryStocksToKnownProducts(
    const std::vector<InventoryStockRecord>& records, const std::vector<InventoryCatalogProduct>& catalog) {
    const auto index = catalogIndex(catalog);
    if (index.empty()) {
        return records;
    }
    std::vector<InventoryStockRecord> known;
    for (const InventoryStockRecord& record : records) {
        if (index.contains(trimmed(std::string_view(record.storeProductId)))) {
            known.push_back(record);
        }
    }
    return known;
}

InventoryStockKeys inventoryStockKeys(const std::vector<InventoryStockRecord>& records) {
    return stockKeysOf(WholeRecords{records});
}

InventoryStockKeys inventoryStockKeys(const InventoryAlignedRows& rows) {
    return stockKeysOf(rows);
}

// The order of the places matters as well as their choice: it sets the order of the groups and
// which row is met first, and so kept, within a scope.
std::vector<InventoryStockGroup> groupInventoryStockPlaces(const std::vector<InventoryStockRecord>& records,
                                                           const InventoryStockKeys& keys,
                                                           const std::vector<std::uint32_t>& places) {
    return groupPlaces(WholeRecords{records}, keys, places);
}

std::vector<InventoryStockGroup> groupInventoryStockPlaces(const InventoryAlignedRows& rows,
                                                           const InventoryStockKeys& keys,
                                                           const std::vector<std::uint32_t>& places) {
    return groupPlaces(rows, keys, places);
}

std::vector<InventoryStockGroup> groupInventoryStocksForDisplay(
    const std::vector<InventoryStockRecord>& records) {
    std::vector<std::uint32_t> places(records.size());
    for (std::uint32_t i = 0; i < places.size(); ++i) {
        places[i] = i;
    }
    return groupInventoryStockPlaces(records, inventoryStockKeys(records), places);
}

std::vector<InventoryStockRecord> productLevelInventoryStocks(
    const std::vector<InventoryStockRecord>& records) {
    std::vector<InventoryStockRecord> productLevel;
    for (const InventoryStockRecord& record : records) {
        if (isProductLevelInventoryStock(record)) {
            productLevel.push_back(record);
        }
    }
    return collapseInventoryStockScopes(productLevel);
}

bool matchesInventoryAdvancedFilters(const InventoryStockRecord& record,
                                     const InventoryAdvancedFilters& filters, std::string_view query) {
    const std::string key = operationsSearchKey(query);
    if (!key.empty()) {
        // These are views into the record, so nothing is copied; an absent optional reads as an
        // empty field.
        const std::string_view fields[] = {record.productName,
                                           record.variantName ? *record.variantName : std::string_view(),
                                           record.sku ? *record.sku : std::string_view(),
                                           record.barcode ? *record.barcode : std::string_view(),
                                           record.categoryName ? *record.categoryName : std::string_view(),
                                           record.branchName ? *record.branchName : std::string_view(),
                                           record.baseUnitCode ? *record.baseUnitCode : std::string_view()};
        // Each field is tested on its own, so a query cannot be met by one part in the product
        // name and another in the branch name.
        if (std::none_of(std::begin(fields), std::end(fields),
                         [&](std::string_view field) { return matchesOperationsSearch(key, {field}); })) {
            return false;
        }
    }
    if (filters.lowOnly && !isLowInventoryStatus(record.status)) {
        return false;
    }
    if (filters.outOfStockOnly && record.status != "out_of_stock") {
        return false;
    }
    // Only the record's side is trimmed, so the filter's name must already be trimmed to match, as
    // the names from inventoryCategories are.
    if (filters.categoryName && !filters.categoryName->empty() &&
        trimmed(record.categoryName) != *filters.categoryName) {
        return false;
    }
    // Either a variant id or a variant name is enough for a record to count as a variant.
    if (filters.variantsOnly && trimmed(record.storeProductVariantId).empty() &&
        trimmed(record.variantName).empty()) {
        return false;
    }
    if (filters.barcodeOnly && trimmed(record.barcode).empty()) {
        return false;
    }
    return true;
}

std::vector<InventoryStockRecord> applyInventoryAdvancedFilters(
    const std::vector<InventoryStockRecord>& records, const InventoryAdvancedFilters& filters,
    bool sortResults) {
    std::vector<std::uint32_t> kept;
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        if (matchesInventoryAdvancedFilters(records[i], filters)) {
            kept.push_back(i);
        }
    }
    if (sortResults) {
        // Only indexes are sorted, and the records are copied once afterwards. No ranks are
        // passed, so a sort by name builds its keys on the spot.
        sortInventoryIndices(kept, filters.sortBy, records, nullptr);
    }
    std::vector<InventoryStockRecord> out;
    out.reserve(kept.size());
    for (std::uint32_t i : kept) {
        out.push_back(records[i]);
    }
    return out;
}

std::vector<std::uint32_t> inventoryNameRanks(const std::vector<std::string>& nameKeys) {
    return ranksOf(nameKeys);
}

std::vector<std::uint32_t> inventoryNameRanks(const std::vector<std::string_view>& nameKeys) {
    return ranksOf(nameKeys);
}

void sortInventoryIndices(std::vector<std::uint32_t>& indices, InventorySort sort,
                          const std::vector<InventoryStockRecord>& records,
                          const std::vector<std::uint32_t>* nameRanks) {
    sortPlaces(indices, sort, WholeRecords{records}, nameRanks);
}

void sortInventoryIndices(std::vector<std::uint32_t>& indices, InventorySort sort,
                          const InventoryAlignedRows& rows, const std::vector<std::uint32_t>* nameRanks) {
    sortPlaces(indices, sort, rows, nameRanks);
}

std::string inventoryNameKey(const InventoryStockRecord& record) {
    return nameKey(record);
}

std::vector<ReorderSuggestionRecord> applyReorderAdvancedFilters(
    const std::vector<ReorderSuggestionRecord>& suggestions,
    const std::vector<InventoryStockRecord>& visible) {
    if (suggestions.empty()) {
        return suggestions;
    }
    std::unordered_set<std::string> keys;
    for (const InventoryStockRecord& record : visible) {
        // The separator keeps pairs apart that would run together without it: "a" with "bc" and
        // "ab" with "c" would both read "abc". The ids are used exactly as stored, on this side
        // and in the lookup below.
        keys.insert(record.branchId + "::" + record.storeProductId);
    }
    std::vector<ReorderSuggestionRecord> kept;
    // With no visible records no suggestion can match, so the result is empty and not the full
    // list.
    if (keys.empty()) {
        return kept;
    }
    for (const ReorderSuggestionRecord& suggestion : suggestions) {
        if (keys.contains(suggestion.branchId + "::" + suggestion.productId)) {
            kept.push_back(suggestion);
        }
    }
    return kept;
}

std::vector<std::string> sortedCategoryNames(std::vector<std::string> names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        // std::move is only a cast here. The name is emptied inside emplace_back, after its key
        // has been computed, whichever argument is evaluated first.
        keyed.emplace_back(operationsSearchKey(name), std::move(name));
    }
    // Names with equal keys keep the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> sorted;
    sorted.reserve(keyed.size());
    for (auto& [key, name] : keyed) {
        sorted.push_back(std::move(name));
    }
    return sorted;
}

std::vector<std::string> inventoryCategories(const std::vector<InventoryStockRecord>& records) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> names;
    for (const InventoryStockRecord& record : records) {
        std::string name = trimmed(record.categoryName);
        // Duplicates are found by exact trimmed text, so two names that differ only in case both
        // stay. The set keeps a copy, which leaves the name free to be moved.
        if (!name.empty() && seen.insert(name).second) {
            names.push_back(std::move(name));
        }
    }
    return sortedCategoryNames(std::move(names));
}

InventoryMetrics inventoryMetrics(const std::vector<InventoryStockRecord>& visible,
                                  const std::vector<InventoryStockGroup>& groups) {
    InventoryMetrics metrics;
    // Sets of product ids, so a product that is low in three branches is counted once.
    std::unordered_set<std::string> tracked, low, out;
    for (const InventoryStockRecord& record : visible) {
        if (std::string id = trimmed(std::string_view(record.storeProductId)); !id.empty()) {
            tracked.insert(std::move(id));
        }
    }
    for (const InventoryStockGroup& group : groups) {
        // The representative is an index, so the groups must have been built over this same list
        // of visible records.
        const std::string id = trimmed(std::string_view(visible[group.representative].storeProductId));
        if (!id.empty() && isLowInventoryStatus(group.status)) {
            low.insert(id);
        }
        if (!id.empty() && group.status == "out_of_stock") {
            out.insert(id);
        }
        // Summed over groups and not over records, so a product row and its variants are not both
        // counted. Groups with a blank product id still add their value here, though they are left
        // out of the counts.
        metrics.inventoryValue += group.inventoryValue;
    }
    metrics.trackedSkus = tracked.size();
    metrics.lowStock = low.size();
    metrics.outOfStock = out.size();
    return metrics;
}

std::vector<std::string> auditAutocompleteOptions(std::string_view text,
                                                  const std::vector<std::string>& recent) {
    const std::string key = operationsSearchKey(text);
    // With nothing to search for, the whole recent list comes back, without the cap of 8 that
    // applies to matches.
    if (key.empty()) {
        return recent;
    }
    std::vector<std::string> options;
    for (const std::string& entry : recent) {
        // The size test comes first, so once 8 entries are held the rest are passed over without
        // being searched. Matches keep their order in the recent list.
        if (options.size() < 8 && matchesOperationsSearch(key, {entry})) {
            options.push_back(entry);
        }
    }
    return options;
}

}  // namespace nelvo
