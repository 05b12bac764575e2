#include "database/tables/inventory_snapshot_entries.h"

#include "database/core/sql_connection.h"
#include "database/core/sql_statement.h"

namespace nelvo::db {

template class Table<InventorySnapshotEntry>;

namespace {

// Whether a stored row lies outside the scope; through the store (and branch) indexes, so it
// looks at most at the entries on either side of the scope.
bool rowsOutsideScope(SqlConnection& connection, const InventoryStockScope& scope) {
    const bool oneBranch = scope.branchId && !scope.branchId->empty();
    SqlStatement statement = connection.prepare(
        oneBranch
            ? "SELECT EXISTS (SELECT 1 FROM inventory_snapshot_entries WHERE store_id < ?1) "
              "OR EXISTS (SELECT 1 FROM inventory_snapshot_entries WHERE store_id > ?1) "
              "OR EXISTS (SELECT 1 FROM inventory_snapshot_entries WHERE store_id = ?1 AND branch_id < ?2) "
              "OR EXISTS (SELECT 1 FROM inventory_snapshot_entries WHERE store_id = ?1 AND branch_id > ?2)"
            : "SELECT EXISTS (SELECT 1 FROM inventory_snapshot_entries WHERE store_id < ?1) "
              "OR EXISTS (SELECT 1 FROM inventory_snapshot_entries WHERE store_id > ?1)");
    statement.bind(1, scope.storeId);
    if (oneBranch) {
        statement.bind(2, *scope.branchId);
    }
    return statement.step() && statement.columnInt64(0) != 0;
}

}  // namespace

void InventorySnapshotEntriesTable::replaceScope(
    SqlConnection& connection, const InventoryStockScope& scope,
    const std::vector<InventorySnapshotEntriesCompanion>& rows) const {
    for (const InventorySnapshotEntriesCompanion& row : rows) {
        requireValid(row, true);
    }
    connection.transaction([&] {
        // A stored row that carries the id of an incoming one can only be left outside the scope.
        if (clearScope(connection, scope)) {
            for (const InventorySnapshotEntriesCompanion& row : rows) {
                deleteByKey(connection, row.id.value());
            }
        }
        insertAll(connection, rows);
    });
}

bool InventorySnapshotEntriesTable::clearScope(SqlConnection& connection,
                                               const InventoryStockScope& scope) const {
    if (!rowsOutsideScope(connection, scope)) {
        // The scope holds every stored row (a till keeps one store): the table is emptied at once
        // instead of row by row through its six indexes.
        deleteWhere(connection, {});
        return false;
    }
    Condition inScope = eq(&InventorySnapshotEntry::storeId, scope.storeId);
    if (scope.branchId && !scope.branchId->empty()) {
        inScope = std::move(inScope) && eq(&InventorySnapshotEntry::branchId, *scope.branchId);
    }
    deleteWhere(connection, inScope);
    return true;
}

}  // namespace nelvo::db
