#include "database/tables/inventory_snapshot_entries.h"

namespace nelvo::db {

template class Table<InventorySnapshotEntry>;

void InventorySnapshotEntriesTable::replaceScope(
    SqlConnection& connection, const InventoryStockScope& scope,
    const std::vector<InventorySnapshotEntriesCompanion>& rows) const {
    for (const InventorySnapshotEntriesCompanion& row : rows) {
        requireValid(row, true);
    }
    connection.transaction([&] {
        Condition inScope = eq(&InventorySnapshotEntry::storeId, scope.storeId);
        if (scope.branchId && !scope.branchId->empty()) {
            inScope = std::move(inScope) && eq(&InventorySnapshotEntry::branchId, *scope.branchId);
        }
        deleteWhere(connection, inScope);
        for (const InventorySnapshotEntriesCompanion& row : rows) {
            deleteByKey(connection, row.id.value());
        }
        insertAll(connection, rows);
    });
}

}  // namespace nelvo::db
