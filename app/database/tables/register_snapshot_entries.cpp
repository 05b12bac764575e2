/*
 * Compiles the register snapshot table and finds a store's newest row by filtering, sorting on
 * updatedAt descending and taking one.
 */
#include "database/tables/register_snapshot_entries.h"

namespace nelvo::db {

template class Table<RegisterSnapshotEntry>;

std::optional<RegisterSnapshotEntry> RegisterSnapshotEntriesTable::latestOfStore(
    SqlConnection& connection, const std::string& storeId, const std::optional<std::string>& branchId) const {
    Condition where = eq(&RegisterSnapshotEntry::storeId, storeId);
    // Matching an empty id literally would miss the rows of named branches, so it adds no filter.
    if (branchId && !branchId->empty()) {
        where = std::move(where) && eq(&RegisterSnapshotEntry::branchId, *branchId);
    }
    std::vector<RegisterSnapshotEntry> rows =
        select(connection, where, {desc(&RegisterSnapshotEntry::updatedAt)}, 1);
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

}  // namespace nelvo::db
