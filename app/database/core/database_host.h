#pragma once

#include "database/core/database_action_job.h"
#include "database/core/sql_connection.h"

#include <QStringList>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QObject;

namespace nelvo {

class AppDatabase;
class LocalDatabaseEncryption;
class TableRegistry;

// Schedules `resume` to run on the database thread after `delay`.
using LockRetryScheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> resume)>;

// The database thread's side of one AppDatabase: its connection, opened on first use (prepare the
// file, key it, create or upgrade, before-open steps), and the context of the action running now.
// Everything but the notification target and the report is touched on the database thread only.
class DatabaseHost {
public:
    DatabaseHost(std::shared_ptr<LocalDatabaseEncryption> encryption, const TableRegistry& registry,
                 LockRetryScheduler scheduler);

    // ---- database thread
    void ensureOpen();
    void closeNow() noexcept;
    // One write unit: BEGIN IMMEDIATE, the action, COMMIT (ROLLBACK when it throws); or, for a job
    // `withoutTransaction`, the action alone, each statement its own transaction.
    void runWrite(DatabaseActionJob& job);
    void runRead(DatabaseActionJob& job);
    const LockRetryScheduler& scheduler() const { return scheduler_; }

    // The connection of the action that runs now on this thread, when it belongs to `host`.
    // Throws std::logic_error when an action of another database runs, or when `write` is asked
    // inside a read action.
    static SqlConnection* runningConnection(const DatabaseHost* host, bool write);

    // ---- any thread
    void setNotificationTarget(AppDatabase* target);
    std::vector<std::string> skippedSchemaParts() const;
    QString path() const;
    // How many committed write units have changed rows of `table` since the host was made. It
    // moves before the writer resumes, so a read begun after a write sees the new count.
    std::uint64_t tableGeneration(std::string_view table) const;
    // Keeps, for a while, which rows of `table` each committed write changed. Before the open.
    void trackChangedRows(std::string table);
    struct RowChanges {
        std::uint64_t generation = 0;
        // Sorted, without repeats; none when some write since is no longer known row by row.
        std::optional<std::vector<std::int64_t>> rowids;
    };
    // The table's generation now, and the rows the writes after `since` changed.
    RowChanges rowChangesSince(std::string_view table, std::uint64_t since) const;

private:
    // A connection to this database's file with its key applied; the database thread only.
    SqlConnection openKeyedConnection() const;

    struct RowJournalEntry {
        std::uint64_t generation = 0;
        std::optional<std::vector<std::int64_t>> rowids;
    };
    // A cache older than this many writes is built again rather than patched.
    static constexpr std::size_t kRowJournalLength = 64;

    void notifyChanged();

    std::shared_ptr<LocalDatabaseEncryption> encryption_;
    const TableRegistry& registry_;
    LockRetryScheduler scheduler_;
    SqlConnection connection_;
    bool open_ = false;
    bool closed_ = false;

    mutable std::mutex mutex_;
    AppDatabase* target_ = nullptr;
    std::vector<std::string> skipped_;
    std::map<std::string, std::uint64_t, std::less<>> generations_;
    std::map<std::string, std::deque<RowJournalEntry>, std::less<>> rowJournals_;
};

}  // namespace nelvo
