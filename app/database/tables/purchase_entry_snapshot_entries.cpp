/*
 * Holds the one compiled copy of the purchase entry snapshot table class.
 */
#include "database/tables/purchase_entry_snapshot_entries.h"

namespace nelvo::db {

template class Table<PurchaseEntrySnapshotEntry>;

}  // namespace nelvo::db
