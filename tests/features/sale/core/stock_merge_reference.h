#pragma once

#include "features/products/domain/inventory_stock_record.h"
#include "features/products/domain/pos_product.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo::testing {

// The branch stock merge written the plain way: for every product, every record of the store is
// looked at. Slow on purpose; the merges of the app are compared against it.
std::vector<PosProduct> mergeStocksLookingAtEveryRecord(std::vector<PosProduct> products,
                                                        const std::vector<InventoryStockRecord>& stocks,
                                                        const std::optional<std::string>& branchId);

}  // namespace nelvo::testing
