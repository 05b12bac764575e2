#include "features/operations/domain/inventory_stock_table.h"

#include "core/text/unicode_trim.h"
#include "features/operations/domain/operations_search.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace nelvo {
namespace {

constexpr char kFieldSeparator = '\x1f';

std::string_view textOf(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
}

bool blank(const std::optional<std::string>& text) {
    return trimUnicodeWhitespace(textOf(text)).empty();
}

}  // namespace

InventoryStockTable::InventoryStockTable(const std::vector<InventoryStockRecord>& rows,
                                         const std::vector<InventoryCatalogProduct>& catalog) {
    std::unordered_set<std::string> known;
    for (const InventoryCatalogProduct& product : catalog) {
        if (std::string id(trimUnicodeWhitespace(product.id)); !id.empty()) {
            known.insert(std::move(id));
        }
    }
    std::vector<const InventoryStockRecord*> kept;
    kept.reserve(rows.size());
    for (const InventoryStockRecord& row : rows) {
        if (known.empty() || known.contains(std::string(trimUnicodeWhitespace(row.storeProductId)))) {
            kept.push_back(&row);
        }
    }
    std::vector<InventoryStockRecord> stored;
    stored.reserve(kept.size());
    for (const InventoryStockRecord* row : kept) {
        stored.push_back(*row);
    }
    records_ = alignInventoryStocksWithCatalog(stored, catalog);

    facts_.reserve(records_.size());
    storedText_.reserve(records_.size());
    fieldText_.reserve(records_.size());
    std::vector<std::string> nameKeys;
    nameKeys.reserve(records_.size());
    category_.reserve(records_.size());
    std::unordered_map<std::string, std::int32_t> products;
    std::vector<std::string> names;
    std::unordered_set<std::string> seenCategories;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const InventoryStockRecord& raw = stored[i];
        const InventoryStockRecord& record = records_[i];
        Facts facts;
        facts.storedLow = isLowInventoryStatus(raw.status);
        facts.storedOut = raw.status == "out_of_stock";
        facts.alignedLow = isLowInventoryStatus(record.status);
        facts.hasVariant = !blank(record.storeProductVariantId) || !blank(record.variantName);
        facts.hasBarcode = !blank(record.barcode);
        if (std::string id(trimUnicodeWhitespace(record.storeProductId)); !id.empty()) {
            facts.product = products.try_emplace(std::move(id), std::int32_t(products.size())).first->second;
        }
        facts_.push_back(facts);
        storedText_.push_back(operationsSearchKey(
            raw.productName + ' ' + std::string(textOf(raw.branchName)) + ' ' + std::string(textOf(raw.sku)) +
            ' ' + std::string(textOf(raw.barcode)) + ' ' + std::string(textOf(raw.categoryName))));
        std::string fields;
        for (std::string_view field :
             {std::string_view(record.productName), textOf(record.variantName), textOf(record.sku),
              textOf(record.barcode), textOf(record.categoryName), textOf(record.branchName),
              textOf(record.baseUnitCode)}) {
            fields += operationsSearchKey(field);
            fields += kFieldSeparator;
        }
        fieldText_.push_back(std::move(fields));
        nameKeys.push_back(inventoryNameKey(record));
        std::string category(trimUnicodeWhitespace(textOf(record.categoryName)));
        if (!category.empty() && seenCategories.insert(category).second) {
            names.push_back(category);
        }
        category_.push_back(std::move(category));
    }
    productCount_ = products.size();
    // The name order is worked out here once; a sort by name then compares numbers.
    nameRanks_ = inventoryNameRanks(nameKeys);
    keys_ = inventoryStockKeys(records_);
    categories_ = sortedCategoryNames(std::move(names));
}

bool InventoryStockTable::passesAdvanced(std::uint32_t place, const InventoryAdvancedFilters& filters) const {
    const Facts& facts = facts_[place];
    const std::string& status = records_[place].status;
    if (filters.lowOnly && !isLowInventoryStatus(status)) {
        return false;
    }
    if (filters.outOfStockOnly && status != "out_of_stock") {
        return false;
    }
    if (filters.categoryName && !filters.categoryName->empty() && category_[place] != *filters.categoryName) {
        return false;
    }
    if (filters.variantsOnly && !facts.hasVariant) {
        return false;
    }
    return !filters.barcodeOnly || facts.hasBarcode;
}

std::vector<std::uint32_t> InventoryStockTable::visible(const InventoryStockSelection& selection) const {
    const std::string key = operationsSearchKey(selection.query);
    std::vector<std::uint32_t> places;
    places.reserve(records_.size());
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        const Facts& facts = facts_[i];
        if ((selection.lowOnly && !facts.storedLow) || (selection.outOfStockOnly && !facts.storedOut)) {
            continue;
        }
        if (!key.empty() && storedText_[i].find(key) == std::string::npos) {
            continue;
        }
        if (passesAdvanced(i, selection.filters)) {
            places.push_back(i);
        }
    }
    sortInventoryIndices(places, selection.filters.sortBy, records_, &nameRanks_);
    return places;
}

InventoryStockView InventoryStockTable::view(const InventoryStockSelection& selection) const {
    InventoryStockView shown;
    shown.selection = selection;
    shown.visible = visible(selection);
    shown.groups = groups(shown.visible);
    shown.metrics = metrics(shown.visible, shown.groups);
    shown.lowGroups = groups(lowOf(shown.visible));
    return shown;
}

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
    return groupInventoryStockPlaces(records_, keys_, places);
}

InventoryMetrics InventoryStockTable::metrics(const std::vector<std::uint32_t>& places,
                                              const std::vector<InventoryStockGroup>& groups) const {
    InventoryMetrics metrics;
    std::vector<std::uint8_t> marks(productCount_, 0);
    for (std::uint32_t place : places) {
        if (const std::int32_t product = facts_[place].product; product >= 0 && !(marks[product] & 1)) {
            marks[product] |= 1;
            ++metrics.trackedSkus;
        }
    }
    for (const InventoryStockGroup& group : groups) {
        metrics.inventoryValue += group.inventoryValue;
        const std::int32_t product = facts_[group.representative].product;
        if (product < 0) {
            continue;
        }
        if (isLowInventoryStatus(group.status) && !(marks[product] & 2)) {
            marks[product] |= 2;
            ++metrics.lowStock;
        }
        if (group.status == "out_of_stock" && !(marks[product] & 4)) {
            marks[product] |= 4;
            ++metrics.outOfStock;
        }
    }
    return metrics;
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
    std::unordered_set<std::string> keys;
    keys.reserve(visiblePlaces.size());
    for (std::uint32_t place : visiblePlaces) {
        keys.insert(records_[place].branchId + "::" + records_[place].storeProductId);
    }
    for (const ReorderSuggestionRecord& suggestion : suggestions) {
        if (keys.contains(suggestion.branchId + "::" + suggestion.productId)) {
            kept.push_back(suggestion);
        }
    }
    return kept;
}

std::size_t InventoryStockTable::countMatching(const InventoryAdvancedFilters& filters,
                                               std::string_view query) const {
    const std::string key = operationsSearchKey(query);
    std::size_t count = 0;
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        if ((key.empty() || fieldText_[i].find(key) != std::string::npos) && passesAdvanced(i, filters)) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> InventoryStockTable::autocompleteOptions(
    std::string_view text, const std::vector<std::string>& recent,
    const InventoryAdvancedFilters& filters) const {
    const std::string key = operationsSearchKey(text);
    if (key.empty()) {
        return recent;
    }
    std::vector<std::string> options;
    const auto add = [&](std::string_view value) {
        const std::string_view trimmedValue = trimUnicodeWhitespace(value);
        if (trimmedValue.empty() || !matchesOperationsSearch(key, {trimmedValue})) {
            return;
        }
        if (std::find(options.begin(), options.end(), trimmedValue) == options.end()) {
            options.emplace_back(trimmedValue);
        }
    };
    for (const std::string& entry : recent) {
        if (matchesOperationsSearch(key, {entry}) &&
            std::find(options.begin(), options.end(), entry) == options.end()) {
            options.push_back(entry);
        }
    }
    for (std::uint32_t i = 0; i < records_.size() && options.size() < 8; ++i) {
        // A row none of whose texts holds the key adds nothing: skip it without lower-casing.
        if (fieldText_[i].find(key) == std::string::npos || !passesAdvanced(i, filters)) {
            continue;
        }
        const InventoryStockRecord& record = records_[i];
        for (std::string_view value :
             {std::string_view(record.productName), textOf(record.variantName), textOf(record.sku),
              textOf(record.barcode), textOf(record.categoryName), textOf(record.branchName)}) {
            add(value);
        }
    }
    if (options.size() > 8) {
        options.resize(8);
    }
    return options;
}

}  // namespace nelvo
