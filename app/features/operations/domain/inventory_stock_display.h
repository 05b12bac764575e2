#pragma once

#include "core/value/shared_rows.h"
#include "features/operations/domain/reorder_suggestion_record.h"
#include "features/products/domain/inventory_stock_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

struct PosProduct;

// The orders the stock list offers, in the order the filter panel lists them.
enum class InventorySort { relevance, nameAsc, availableHigh, availableLow, valueHigh, reorderHigh };
inline constexpr InventorySort kInventorySorts[] = {InventorySort::relevance,     InventorySort::nameAsc,
                                                    InventorySort::availableHigh, InventorySort::availableLow,
                                                    InventorySort::valueHigh,     InventorySort::reorderHigh};

// What the advanced filters of the stock list keep, and in what order. A chosen order counts as
// an active filter, so the filter button shows it.
struct InventoryAdvancedFilters {
    bool lowOnly = false;
    bool outOfStockOnly = false;
    std::optional<std::string> categoryName{};
    bool variantsOnly = false;
    bool barcodeOnly = false;
    InventorySort sortBy = InventorySort::relevance;

    InventoryAdvancedFilters copyWith(std::optional<bool> low, std::optional<bool> outOfStock) const;
    int activeCount() const;
    bool hasActiveFilters() const { return activeCount() > 0; }
    bool operator==(const InventoryAdvancedFilters&) const = default;
};

// What the stock list needs of a catalogue product: the live stock figures that overlay the stored
// rows. Kept lean so that a catalogue of 100,000 products costs a few megabytes, not the products.
struct InventoryCatalogVariant {
    std::string id{};
    std::string name{};
    std::optional<std::string> sku{};
    std::optional<std::string> barcode{};
    double stockOnHand = 0;
    bool trackInventory = true;
    bool operator==(const InventoryCatalogVariant&) const = default;
};
struct InventoryCatalogProduct {
    std::string id{};
    bool trackInventory = false;
    double stockOnHand = 0;
    double stockThresholdLow = 0;
    std::vector<InventoryCatalogVariant> variants{};
    bool operator==(const InventoryCatalogProduct&) const = default;
};
// The stock rows and the catalogue as the watches hand them out: shared, never copied on their
// way to a screen.
using InventoryStockRows = SharedRows<InventoryStockRecord>;
using InventoryCatalogRows = SharedRows<InventoryCatalogProduct>;
InventoryCatalogProduct inventoryCatalogProductOf(const PosProduct& product);

// "low", "critical" and "out_of_stock".
bool isLowInventoryStatus(std::string_view status);

// The record with the live figures of its product (or of the variant, when given): quantity, a
// status recomputed from it, the product's low threshold as reorder level, the variant's SKU and
// barcode. The inventory value is left as stored.
InventoryStockRecord projectStock(const InventoryStockRecord& record, const InventoryCatalogProduct& product,
                                  const InventoryCatalogVariant* variant = nullptr);
// Each record of a known product projected; an empty catalogue leaves every record as it is.
std::vector<InventoryStockRecord> alignInventoryStocksWithCatalog(
    const std::vector<InventoryStockRecord>& records, const std::vector<InventoryCatalogProduct>& catalog);
// The records of products the catalogue knows; an empty catalogue keeps them all.
std::vector<InventoryStockRecord> filterInventoryStocksToKnownProducts(
    const std::vector<InventoryStockRecord>& records, const std::vector<InventoryCatalogProduct>& catalog);

// One row of the stock list: a product in a branch, its variants folded in. `representative` is
// the place of the shown record among the grouped ones.
struct InventoryStockGroup {
    std::uint32_t representative = 0;
    int variantCount = 0;
    std::string status{};
    double onHandQuantity = 0;
    double availableQuantity = 0;
    double inTransitQuantity = 0;
    double reorderLevel = 0;
    double minimumLevel = 0;
    double inventoryValue = 0;
    bool operator==(const InventoryStockGroup&) const = default;
};
// Groups by product and branch, in the order the groups first appear.
std::vector<InventoryStockGroup> groupInventoryStocksForDisplay(
    const std::vector<InventoryStockRecord>& records);
// What grouping reads of each record, worked out once per change of the records: a dense key of
// its product and branch, a key of its scope (variant id, else variant name, else the product)
// within them, and whether it is product-level.
struct InventoryStockKeys {
    std::vector<std::uint32_t> group;
    std::vector<std::uint32_t> scope;
    std::vector<bool> productLevel;
    std::size_t groupCount = 0;
};
InventoryStockKeys inventoryStockKeys(const std::vector<InventoryStockRecord>& records);
// Groups the records at `places`, in that order; `representative` is a place in `records`.
std::vector<InventoryStockGroup> groupInventoryStockPlaces(const std::vector<InventoryStockRecord>& records,
                                                           const InventoryStockKeys& keys,
                                                           const std::vector<std::uint32_t>& places);
// The product-level records, one per scope.
std::vector<InventoryStockRecord> productLevelInventoryStocks(
    const std::vector<InventoryStockRecord>& records);

// `query` is matched, lower-cased and trimmed, against any one of the record's texts.
bool matchesInventoryAdvancedFilters(const InventoryStockRecord& record,
                                     const InventoryAdvancedFilters& filters, std::string_view query = {});
std::vector<InventoryStockRecord> applyInventoryAdvancedFilters(
    const std::vector<InventoryStockRecord>& records, const InventoryAdvancedFilters& filters,
    bool sortResults = true);
// The suggestions of the product and branch pairs among `visible`, in their order; none when
// nothing is visible.
std::vector<ReorderSuggestionRecord> applyReorderAdvancedFilters(
    const std::vector<ReorderSuggestionRecord>& suggestions,
    const std::vector<InventoryStockRecord>& visible);
// Sorts places of `records` by the order, keeping the order of equal ones; `nameRanks`, when
// given, holds every record's place in the order of inventoryNameKey (ties share a rank).
void sortInventoryIndices(std::vector<std::uint32_t>& places, InventorySort sort,
                          const std::vector<InventoryStockRecord>& records,
                          const std::vector<std::uint32_t>* nameRanks = nullptr);
// Each record's rank in the order of `nameKeys` (equal keys, equal ranks).
std::vector<std::uint32_t> inventoryNameRanks(const std::vector<std::string>& nameKeys);
// Product, variant and branch names joined by blanks, trimmed and lower-cased.
std::string inventoryNameKey(const InventoryStockRecord& record);
// Names ordered by their lower-cased forms.
std::vector<std::string> sortedCategoryNames(std::vector<std::string> names);
// The distinct trimmed category names, ordered regardless of letter case.
std::vector<std::string> inventoryCategories(const std::vector<InventoryStockRecord>& records);

// The four headline figures of the stock tabs: products are counted once however many branches
// or variants they have.
struct InventoryMetrics {
    std::size_t trackedSkus = 0;
    std::size_t lowStock = 0;
    std::size_t outOfStock = 0;
    double inventoryValue = 0;
    bool operator==(const InventoryMetrics&) const = default;
};
InventoryMetrics inventoryMetrics(const std::vector<InventoryStockRecord>& visible,
                                  const std::vector<InventoryStockGroup>& groups);

// The suggestions of the count-session search: recent searches containing the text.
std::vector<std::string> auditAutocompleteOptions(std::string_view text,
                                                  const std::vector<std::string>& recent);

}  // namespace nelvo
