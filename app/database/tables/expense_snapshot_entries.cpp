#include "database/tables/expense_snapshot_entries.h"

#include <QDateTime>

namespace nelvo::db {

template class Table<ExpenseSnapshotEntry>;

DateTime ExpenseSnapshotEntriesTable::businessDateOf(const DateTime& now) {
    // QDate::startOfDay steps over a midnight that a clock change skips.
    return DateTime::fromQDateTime(now.toLocal().toQDateTime().date().startOfDay());
}

std::optional<ExpenseSnapshotEntry> ExpenseSnapshotEntriesTable::todayOfStore(
    SqlConnection& connection, const std::string& storeId, const std::optional<std::string>& branchId,
    const DateTime& now) const {
    Condition where = eq(&ExpenseSnapshotEntry::storeId, storeId) &&
                      eq(&ExpenseSnapshotEntry::businessDate, businessDateOf(now));
    if (branchId && !branchId->empty()) {
        where = std::move(where) && eq(&ExpenseSnapshotEntry::branchId, *branchId);
    }
    std::vector<ExpenseSnapshotEntry> rows =
        select(connection, where, {desc(&ExpenseSnapshotEntry::updatedAt)}, 1);
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

}  // namespace nelvo::db
