/*
 * Forces the draft status onto each row and companion before handing it to the base Table. The
 * parameters are taken by value, so the caller's object keeps its own status.
 */
#include "database/tables/operations_draft_entries.h"

namespace nelvo::db {

template class Table<OperationsDraftEntry>;

void OperationsDraftEntriesTable::insert(SqlConnection& connection,
                                         OperationsDraftEntriesCompanion companion) const {
    companion.status = std::string(kOperationsDraftStatus);
    // The Table:: qualifier is needed: an unqualified call would pick this overload again and
    // recurse without end.
    Table::insert(connection, companion);
}

void OperationsDraftEntriesTable::insert(SqlConnection& connection, OperationsDraftEntry row) const {
    row.status = std::string(kOperationsDraftStatus);
    Table::insert(connection, row);
}

void OperationsDraftEntriesTable::insertAll(SqlConnection& connection,
                                            std::vector<OperationsDraftEntriesCompanion> companions) const {
    // Iterates by reference, so the statuses change in the list passed on below.
    for (OperationsDraftEntriesCompanion& companion : companions) {
        companion.status = std::string(kOperationsDraftStatus);
    }
    Table::insertAll(connection, companions);
}

void OperationsDraftEntriesTable::upsert(SqlConnection& connection,
                                         OperationsDraftEntriesCompanion companion) const {
    companion.status = std::string(kOperationsDraftStatus);
    Table::upsert(connection, companion);
}

}  // namespace nelvo::db
