/*
 * Compiles the Table members for order rows, declared extern in the header.
 */
#include "database/tables/marketplace_order_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceOrderSnapshotEntry>;

}  // namespace nelvo::db
