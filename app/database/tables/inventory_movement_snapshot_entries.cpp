/*
 * Compiles the Table members for movement rows, once for the program.
 */
#include "database/tables/inventory_movement_snapshot_entries.h"

namespace nelvo::db {

template class Table<InventoryMovementSnapshotEntry>;

}  // namespace nelvo::db
