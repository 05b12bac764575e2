/*
 * Holds the one compiled copy of the purchase order snapshot table class.
 */
#include "database/tables/purchase_order_snapshot_entries.h"

namespace nelvo::db {

template class Table<PurchaseOrderSnapshotEntry>;

}  // namespace nelvo::db
