#pragma once

#include "database/core/app_database.h"
#include "database/staging/scratch_tables.h"
#include "database/staging/staged_rows.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvo::db {

// A list of the service written into a scratch table a page at a time as it arrives, then put in
// place of the stored rows it replaces in one transaction. No list of the whole answer is held in
// memory, and until that last transaction the stored rows are the old ones, whole: a read that
// fails on any page leaves them as they were.
template <TableRow R>
class SnapshotStaging {
public:
    using Companion = CompanionOf<R>;
    // Deletes the stored rows the list replaces; runs inside the transaction that puts it in place.
    using ClearReplaced = std::function<void(SqlConnection&)>;

    explicit SnapshotStaging(std::shared_ptr<AppDatabase> database)
        : database_(std::move(database)),
          scratch_(quoteIdentifier(newScratchTableName(kPrefix) + "_" + Table<R>::schema().sqlName())) {}

    // Makes the empty scratch table (those a stopped process left are dropped), outside any
    // transaction: dropping a large table inside one keeps a copy of its pages in memory.
    QCoro::Task<void> begin() {
        co_await database_->serializedWriteWithoutTransaction([this](SqlConnection& connection) {
            dropLeftoverScratchTables(connection, kPrefix);
            dropScratchTable(connection, scratch_);
            connection.exec("CREATE TABLE " + scratch_ + " (staging_seq INTEGER PRIMARY KEY, " +
                            Staged::columnList() + ")");
        });
    }

    // Stages rows after those staged before; a row whose key repeats an earlier one's replaces it
    // when the list is put in place.
    QCoro::Task<void> add(std::vector<Companion> rows) { co_await stage(std::move(rows), false); }

    // Stages, of `rows`, those whose key a staged row carries: they replace it when the list is put
    // in place. Rows of other keys are left out.
    QCoro::Task<void> addOverStaged(std::vector<Companion> rows) { co_await stage(std::move(rows), true); }

    // In one transaction: `clear` deletes what the list replaces and the staged rows go in (the last
    // of each key, replacing a stored row of that key wherever it lies). The scratch table goes
    // after that transaction has committed (a failure to drop it is logged, not passed on).
    QCoro::Task<void> putInPlace(ClearReplaced clear) {
        co_await database_->serializedWrite([this, &clear](SqlConnection& connection) {
            const std::string table = Staged::quotedName();
            connection.noteTableChanged(Table<R>::schema().sqlName());
            clear(connection);
            connection.exec("INSERT OR REPLACE INTO " + table + " (" + Staged::columnList() + ") SELECT " +
                            Staged::columnList() + " FROM " + scratch_ + " ORDER BY staging_seq");
        });
        QCoro::Task<void> dropping =
            dropAfterCommit(discard(), "SnapshotStaging", "snapshot_staging_not_dropped");
        co_await std::move(dropping);
    }

    // Drops the scratch table (of a read that failed, or after the put-in-place), outside any
    // transaction.
    QCoro::Task<void> discard() {
        co_await database_->serializedWriteWithoutTransaction(
            [this](SqlConnection& connection) { dropScratchTable(connection, scratch_); });
    }

private:
    using Staged = StagedRows<R>;

    QCoro::Task<void> stage(std::vector<Companion> rows, bool onlyOverStaged) {
        if (rows.empty()) {
            co_return;
        }
        co_await database_->serializedWrite([this, &rows, onlyOverStaged](SqlConnection& connection) {
            const Staged staged;
            SqlStatement insert = connection.prepare(Staged::insertSql(scratch_, {"staging_seq"}));
            std::optional<SqlStatement> find;
            if (onlyOverStaged) {
                find.emplace(connection.prepare(
                    "SELECT 1 FROM " + scratch_ + " WHERE " +
                    quoteIdentifier(Table<R>::schema().primaryKeyColumn().sqlName) + " = ? LIMIT 1"));
            }
            for (const Companion& row : rows) {
                if (find) {
                    bindStoredKey(*find, row);
                    const bool known = find->step();
                    find->reset();
                    if (!known) {
                        continue;
                    }
                }
                insert.bindInt64(staged.bind(insert, row), next_++);
                insert.run();
                insert.reset();
            }
        });
    }

    static void bindStoredKey(SqlStatement& statement, const Companion& row) {
        const std::size_t keyIndex = Table<R>::schema().primaryKeyIndex();
        forEachColumn<Companion>([&](auto index, const auto& def) {
            if (index == keyIndex) {
                detail::bindStored(statement, 1, row.*(def.member), storedSecondsRoundingOf<R>());
            }
        });
    }
    static constexpr char kPrefix[] = "snapshot_staging_";

    std::shared_ptr<AppDatabase> database_;
    std::string scratch_;
    std::int64_t next_ = 0;
};

}  // namespace nelvo::db
