/*
 * Compiles the supplier table's template code once for the program.
 */
#include "database/tables/supplier_snapshot_entries.h"

namespace nelvo::db {

template class Table<SupplierSnapshotEntry>;

}  // namespace nelvo::db
