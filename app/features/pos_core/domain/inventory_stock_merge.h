#pragma once

#include "features/operations/domain/inventory_stock_record.h"
#include "features/pos_core/domain/pos_product.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The catalogue's stock figures date from the last catalogue refresh; the branch stock records are
// kept current by inventory sync, adjustments and sales. These overlay the records onto products:
// stock on hand and low-stock threshold of the product, of its entry for the branch and of its
// variants. Pure: nothing is written back, and a negative available quantity shows as 0.
//
// A branch is given when `branchId` is neither absent nor empty; then only that branch's records
// count and the product's entry for it is set (appended when missing). Without a branch, records
// of several branches are not added up: the first record of each scope wins.

// One product out per product in, in order. The products come in by value so that a catalogue
// that no record touches is handed back without a copy; pass a copy to keep your own.
std::vector<PosProduct> mergeInventoryStocksIntoProductCatalog(
    std::vector<PosProduct> products, const std::vector<InventoryStockRecord>& stocks,
    const std::optional<std::string>& branchId);

// The same for one product.
PosProduct projectInventoryStocksIntoProduct(PosProduct product,
                                             const std::vector<InventoryStockRecord>& stocks,
                                             const std::optional<std::string>& branchId);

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
