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
    const std::int64_t changed = runWrite(connection, companion, true, storedRowStillPending());
    connection.noteTableChanged(schema().sqlName());
    return changed > 0;
}

bool PosSaleEntriesTable::upsert(SqlConnection& connection, const PosSaleEntry& row) const {
    requireValid(row, true);
    const std::int64_t changed = runWriteAllColumns(connection, row, true, storedRowStillPending());
    connection.noteTableChanged(schema().sqlName());
    return changed > 0;
}

std::int64_t PosSaleEntriesTable::update(SqlConnection& connection, const PosSaleEntriesCompanion& companion,
                                         const Condition& where) const {
    return Table::update(connection, companion, where && eq(&PosSaleEntry::syncStatus, kSaleSyncPending));
}

}  // namespace nelvo::db
