/*
 * Writes sale rows so that a stored row changes only while its sync status is pending. Both
 * upserts pass that condition to the write, and update adds it to the caller's filter.
 */
#include "database/tables/pos_sale_entries.h"

namespace nelvo::db {

template class Table<PosSaleEntry>;

namespace {

// The stored row, in an upsert's update clause, is named by the table itself.
Condition storedRowStillPending() {
    return Condition::raw("\"pos_sale_entries\".\"sync_status\" = ?",
                          {SqlValue(std::string(kSaleSyncPending))});
}

}  // namespace

bool PosSaleEntriesTable::upsert(SqlConnection& connection, const PosSaleEntriesCompanion& companion) const {
    requireValid(companion, true);
    // Runs before the write, so the change is noted even when the condition then leaves the stored
    // row alone.
    noteChanged(connection);
    // A conflict with a settled row writes 0 rows, which gives false; an insert or a permitted
    // rewrite gives true.
    return runWrite(connection, companion, true, storedRowStillPending()) > 0;
}

// Takes a full row, so a permitted rewrite covers all columns rather than just those present in a
// companion.
bool PosSaleEntriesTable::upsert(SqlConnection& connection, const PosSaleEntry& row) const {
    requireValid(row, true);
    noteChanged(connection);
    return runWriteAllColumns(connection, row, true, storedRowStillPending()) > 0;
}

std::int64_t PosSaleEntriesTable::update(SqlConnection& connection, const PosSaleEntriesCompanion& companion,
                                         const Condition& where) const {
    // The `Table::` prefix reaches the base method that this one hides; without it the call would
    // recurse. The condition tests the status before the change, so a companion may itself move a
    // row from pending to synced.
    return Table::update(connection, companion, where && eq(&PosSaleEntry::syncStatus, kSaleSyncPending));
}

}  // namespace nelvo::db
