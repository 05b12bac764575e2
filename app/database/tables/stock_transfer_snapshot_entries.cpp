/*
 * Compiles the stock transfer table's template code once for the program.
 */
#include "database/tables/stock_transfer_snapshot_entries.h"

namespace nelvo::db {

template class Table<StockTransferSnapshotEntry>;

}  // namespace nelvo::db
