/*
 * Runs read and write jobs on one lazily opened connection and tells the rest of the program which
 * tables each write changed. A write opens the database if needed, marks itself as the running
 * action, commits, then raises the generation of each changed table, adds to the row journals and
 * posts a signal to the target. Caches compare generations and ask for the rows changed since the
 * one they hold. The mutex guards the target, skipped parts, generations and journals, which other
 * threads use; the connection and the open flags rely on staying on the database thread.
 */
#include "database/core/database_host.h"

#include "database/core/app_database.h"
#include "database/core/database_thread.h"
#include "database/core/local_database_encryption.h"
#include "database/core/schema_migrator.h"
#include "database/core/table_registry.h"
#include "database/core/wal_checkpoints.h"

#include <QMetaObject>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace nelvo {

namespace {

struct RunningAction {
    const DatabaseHost* host;
    SqlConnection* connection;
    bool write;
};

// Null while this thread runs no action. It points into the scope object on the stack, so it is
// valid only as long as that scope lives.
thread_local RunningAction* runningAction = nullptr;

class RunningActionScope {
public:
    RunningActionScope(const DatabaseHost* host, SqlConnection* connection, bool write)
        : action_{host, connection, write}, previous_(runningAction) {
        runningAction = &action_;
    }
    // Restoring the previous pointer, rather than null, lets scopes nest: when an inner one ends,
    // the outer action is current again.
    ~RunningActionScope() { runningAction = previous_; }
    RunningActionScope(const RunningActionScope&) = delete;
    RunningActionScope& operator=(const RunningActionScope&) = delete;

private:
    RunningAction action_;
    RunningAction* previous_;
};

}  // namespace

DatabaseHost::DatabaseHost(std::shared_ptr<LocalDatabaseEncryption> encryption, const TableRegistry& registry,
                           LockRetryScheduler scheduler)
    : encryption_(std::move(encryption)), registry_(registry), scheduler_(std::move(scheduler)) {}

// Null means that no action is running on this thread, which is not an error. A read asked for
// inside a write gets the write's own connection and so sees its uncommitted changes; the reverse
// throws.
SqlConnection* DatabaseHost::runningConnection(const DatabaseHost* host, bool write) {
    if (!DatabaseThread::isCurrent() || runningAction == nullptr) {
        return nullptr;
    }
    if (runningAction->host != host) {
        throw std::logic_error("an action of one database cannot use another database");
    }
    if (write && !runningAction->write) {
        throw std::logic_error("a read action cannot write; use serializedWrite or transaction");
    }
    return runningAction->connection;
}

SqlConnection DatabaseHost::openKeyedConnection() const {
    // Preparation comes before the file is opened, and the key is applied before any other
    // statement, since an encrypted file cannot be read without it. No key means the connection is
    // used as opened.
    const std::optional<std::string> key = encryption_->prepareNow();
    SqlConnection connection(encryption_->databasePath());
    if (key) {
        LocalDatabaseEncryption::applyLocalDatabaseKey(connection, *key);
    }
    return connection;
}

void DatabaseHost::ensureOpen() {
    if (closed_) {
        throw SqlError(SQLITE_MISUSE, "the database is closed");
    }
    if (open_) {
        return;
    }
    // The connection stays local until every step has succeeded. If one throws, it is destroyed,
    // open_ remains false and the next job starts the opening afresh.
    SqlConnection connection = openKeyedConnection();
    // Set before the upgrade too, which takes the write lock.
    connection.exec("PRAGMA busy_timeout = 30000");
    SchemaMigrator migrator(registry_);
    migrator.migrate(connection);
    migrator.beforeOpen(connection);
    {
        std::lock_guard lock(mutex_);
        skipped_ = migrator.skipped();
    }
    // Switched on only after the migration, so that the upgrade's own writes are not tracked as
    // changes for the first job to report.
    connection.setChangeTracking(true);
    {
        std::lock_guard lock(mutex_);
        // Row tracking is handed to the connection here and nowhere else, which is why tables must
        // be registered before the open.
        for (const auto& [table, journal] : rowJournals_) {
            connection.trackChangedRows(table);
        }
    }
    connection_ = std::move(connection);
    // Attached after the move, using the handle of the member that will serve the jobs. The
    // callback holds `this`, so closeNow detaches before closing the connection.
    WalCheckpoints::attach(connection_.handle(), [this] { return openKeyedConnection(); });
    open_ = true;
}

void DatabaseHost::closeNow() noexcept {
    if (open_) {
        WalCheckpoints::detach(connection_.handle());
    }
    connection_.close();
    open_ = false;
    // Closing is final: ensureOpen checks this flag first and throws instead of opening again. It
    // is set even if the database was never opened.
    closed_ = true;
}

void DatabaseHost::runWrite(DatabaseActionJob& job) {
    ensureOpen();
    RunningActionScope scope(this, &connection_, true);
    if (job.withoutTransaction) {
        try {
            job.run(connection_);
        } catch (...) {
            // What ran before the failure has committed; readers must hear of it all the same.
            WalCheckpoints::afterCommit(connection_.handle());
            notifyChanged();
            throw;
        }
    } else {
        try {
            // An exception from the job leaves through here after the rollback, and the job object
            // stays intact, so it can be run again.
            connection_.transaction([&] { job.run(connection_); });
        } catch (...) {
            // Without this the tables touched by the failed attempt would be reported by the next
            // successful write.
            connection_.takeChangedTables();  // rolled back: nothing changed
            throw;
        }
    }
    WalCheckpoints::afterCommit(connection_.handle());
    // Last, right before the writer's completion is posted: the caller's thread then wakes once
    // for both. Posted earlier, it woke for the notice alone, went back to sleep, and woke again.
    notifyChanged();
}

void DatabaseHost::runRead(DatabaseActionJob& job) {
    ensureOpen();
    RunningActionScope scope(this, &connection_, false);
    job.run(connection_);
}

void DatabaseHost::setNotificationTarget(AppDatabase* target) {
    std::lock_guard lock(mutex_);
    target_ = target;
}

void DatabaseHost::notifyChanged() {
    std::vector<std::pair<std::string, std::optional<std::vector<std::int64_t>>>> rows;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [table, journal] : rowJournals_) {
            rows.emplace_back(table, connection_.changedRows(table));
        }
    }
    const std::vector<std::string> tables = connection_.takeChangedTables();
    // A write that changed no tracked table raises no generation and sends no signal.
    if (tables.empty()) {
        return;
    }
    QStringList names;
    for (const std::string& table : tables) {
        names.push_back(QString::fromStdString(table));
    }
    // Counters and journals are updated before the signal is posted, so a receiver that asks for
    // the generation finds the new one. The queued post also keeps slots from running under this
    // lock, where a call to tableGeneration would block on the same mutex.
    std::lock_guard lock(mutex_);
    for (const std::string& table : tables) {
        const std::uint64_t generation = ++generations_[table];
        const auto journal = rowJournals_.find(table);
        if (journal == rowJournals_.end()) {
            continue;
        }
        // Stays empty, meaning "rows unknown", if the table was registered between the two locked
        // sections and so has no entry in `rows`. Readers then rebuild instead of patching.
        std::optional<std::vector<std::int64_t>> changed;
        for (auto& [name, rowids] : rows) {
            if (name == table) {
                changed = std::move(rowids);
            }
        }
        journal->second.push_back({generation, std::move(changed)});
        // Holds the newest 64 entries: the 65th push drops the oldest.
        if (journal->second.size() > kRowJournalLength) {
            journal->second.pop_front();
        }
    }
    if (AppDatabase* target = target_) {
        // Posted under the lock: the target cannot be destroyed in between, and once destroyed Qt
        // drops what was posted to it.
        QMetaObject::invokeMethod(
            target, [target, names] { emit target->tablesChanged(names); }, Qt::QueuedConnection);
    }
}

std::uint64_t DatabaseHost::tableGeneration(std::string_view table) const {
    std::lock_guard lock(mutex_);
    const auto found = generations_.find(table);
    return found == generations_.end() ? 0 : found->second;
}

void DatabaseHost::trackChangedRows(std::string table) {
    std::lock_guard lock(mutex_);
    // Registering a table again keeps the journal it already has.
    rowJournals_.try_emplace(std::move(table));
}

DatabaseHost::RowChanges DatabaseHost::rowChangesSince(std::string_view table, std::uint64_t since) const {
    std::lock_guard lock(mutex_);
    RowChanges changes;
    const auto generation = generations_.find(table);
    changes.generation = generation == generations_.end() ? 0 : generation->second;
    const auto journal = rowJournals_.find(table);
    // Returning here leaves rowids empty, which tells the caller to rebuild. The second test also
    // keeps the unsigned subtraction below from wrapping.
    if (journal == rowJournals_.end() || since > changes.generation) {
        return changes;
    }
    // Every write after `since` must still be in the journal, each known row by row.
    const std::uint64_t needed = changes.generation - since;
    // With generation 100 and 64 entries, `since` 36 needs exactly 64 and can be answered; 35
    // needs 65 and cannot. When `since` equals the generation, nothing is needed and the result is
    // a present but empty list.
    if (needed > journal->second.size()) {
        return changes;
    }
    std::vector<std::int64_t> rowids;
    for (auto entry = journal->second.end() - std::ptrdiff_t(needed); entry != journal->second.end();
         ++entry) {
        if (!entry->rowids) {
            return changes;
        }
        rowids.insert(rowids.end(), entry->rowids->begin(), entry->rowids->end());
    }
    // Several writes may touch one row: entries {5, 3} and {3} become {3, 5}.
    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    changes.rowids = std::move(rowids);
    return changes;
}

std::vector<std::string> DatabaseHost::skippedSchemaParts() const {
    std::lock_guard lock(mutex_);
    return skipped_;
}

QString DatabaseHost::path() const {
    return encryption_->databasePath();
}

}  // namespace nelvo
