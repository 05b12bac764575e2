#pragma once

#include "features/operations/presentation/controllers/operations_controllers.h"

namespace nelvo {

// The first rows of the key's branch (none: of every branch) in the stock list's order, as many as
// the list shows first: ready in a few milliseconds, long before `inventoryBranchStocksProvider`
// has decoded a branch of 50,000 rows, and followed after every change. Screens that need the
// whole branch (the adjustment and detail sheets) read that provider, never this one.
extern const Family<StreamProvider<InventoryStockRows>, OptionalKey> inventoryBranchStockHeadProvider;

}  // namespace nelvo
