#pragma once

#include "features/products/products.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The variant and unit an adjustment concerned, handed back to the stock detail so that it then
// shows that configuration.
struct InventoryDetailSelection {
    std::optional<std::string> variantId{};
    std::optional<std::string> unitCode{};
    bool operator==(const InventoryDetailSelection&) const = default;
};

// The rows of one variant, one per scope, in the order of `rows`: by the trimmed id when one is
// given, else by the variant name regardless of case and surrounding blanks. Nothing when both
// are blank.
std::vector<InventoryStockRecord> matchingInventoryStocksForVariant(
    const std::vector<InventoryStockRecord>& rows, const std::optional<std::string>& variantId,
    const std::optional<std::string>& variantName);

// The live row the stock detail shows for the row it was opened with (`initial`) among the rows
// of its branch, for the chosen variant and unit: the variant's row when one is chosen or the
// opening row names one, else the product-level row in the chosen unit, else the first
// product-level row, else the opening row again (by id, then by variant and unit, then by variant
// name), else the opening row itself. A chosen variant id that no row carries keeps the opening
// row: no fallback by name is tried then.
InventoryStockRecord resolveInventoryDetailStock(const std::vector<InventoryStockRecord>& rows,
                                                 const InventoryStockRecord& initial,
                                                 const std::optional<std::string>& selectedUnitCode,
                                                 const std::optional<std::string>& selectedVariantId);

// The rows of `rows` of the same product and branch as `record`.
std::vector<InventoryStockRecord> inventoryRowsOfSameScope(const std::vector<InventoryStockRecord>& rows,
                                                           const InventoryStockRecord& record);

}  // namespace nelvo
