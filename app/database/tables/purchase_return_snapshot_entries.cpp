/*
 * Compiles the purchase return table's template code once for the program.
 */
#include "database/tables/purchase_return_snapshot_entries.h"

namespace nelvo::db {

template class Table<PurchaseReturnSnapshotEntry>;

}  // namespace nelvo::db
