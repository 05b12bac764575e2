#pragma once

#include "database/core/app_schema.h"
#include "database/core/database_action_job.h"
#include "database/core/database_call.h"
#include "database/core/database_host.h"
#include "database/core/database_thread.h"
#include "database/core/database_write_queue.h"
#include "database/core/sql_connection.h"
#include "database/schema/app_database_base.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace nelvo {

class LocalDatabaseEncryption;
class TableRegistry;

template <class F>
using DatabaseActionResult = std::invoke_result_t<F&, SqlConnection&>;

struct AppDatabaseOptions {
    // Default: the application's file ("nelvo_pos_db" in the documents folder, secure key store).
    std::shared_ptr<LocalDatabaseEncryption> encryption;
    // Default: TableRegistry::global(). Must outlive the database.
    const TableRegistry* registry = nullptr;
    // Default: a timer of the database thread. Tests record the waits and resume at once.
    LockRetryScheduler lockRetryScheduler;
};

// The local database. An action is a synchronous function T(SqlConnection&) that runs on the
// database thread; the returned task resumes on the caller's thread with its result or error.
//
// - serializedWrite(action): one write of the process-wide write queue. It runs as one unit in
//   BEGIN IMMEDIATE ... COMMIT: when it throws, nothing of it stays. A unit that fails with
//   "database is locked" (any case) is run again whole, at most 12 attempts, waiting 250 ms times
//   the number of the failed attempt; any other error reaches the caller at once.
// - serializedWriteWithoutTransaction(action): a write of the same queue run without BEGIN: each
//   statement commits on its own, so a failure leaves what ran before it. For statements that
//   would take a large statement journal inside a transaction (dropping a large table); the
//   action must be safe to run again whole (a lock failure retries it as above).
// - transaction(action): the same unit as serializedWrite; inside a running write it is a
//   savepoint, so a caught failure undoes only its own part.
// - read(action): runs on the database thread without waiting for queued writes.
// Called from inside a running action of the same database (on the database thread), each of them
// runs the action at once on the running connection (inside its unit, if it has one), throws its
// failure right there (so the running unit fails with it unless caught) and returns a finished
// task: a nested write never waits for the queue it is already in. Inside an action, plain calls
// on the connection are the usual way; this keeps helpers that take the database usable there.
//
// The file is prepared (Part of LocalDatabaseEncryption), keyed, created or upgraded to schema
// version 14 and set up (busy timeout, WAL, index sets) before the first action runs.
// tablesChanged is emitted on this object's thread after a write that changed rows.
// The table getters of the base give the statements that actions run on their connection.
class AppDatabase : public QObject, public db::AppDatabaseBase {
    Q_OBJECT

public:
    static constexpr int schemaVersion = app_schema::kVersion;

    AppDatabase();
    explicit AppDatabase(AppDatabaseOptions options);
    ~AppDatabase() override;

    template <class F>
    QCoro::Task<DatabaseActionResult<F>> serializedWrite(F action);
    template <class F>
    QCoro::Task<DatabaseActionResult<F>> serializedWriteWithoutTransaction(F action);
    template <class F>
    QCoro::Task<DatabaseActionResult<F>> transaction(F action);
    template <class F>
    QCoro::Task<DatabaseActionResult<F>> read(F action);

    // Opens the file now instead of before the first action; fails as that open would.
    QCoro::Task<void> open();
    // Closes after the writes queued before it; later actions fail.
    QCoro::Task<void> close();

    QString path() const;
    // What the last open left out because no family has registered its tables yet.
    std::vector<std::string> skippedSchemaParts() const;
    // Any thread: a count that moves with every committed write that changed rows of `table`;
    // what was derived from the table at one count still holds while the count stays.
    std::uint64_t tableGeneration(std::string_view table) const;
    using RowChanges = DatabaseHost::RowChanges;
    // Any thread: the generation of `table` now and the rowids the writes after `since` changed,
    // for the tables whose rows are tracked (the product table); none when not known row by row.
    RowChanges rowChangesSince(std::string_view table, std::uint64_t since) const;

signals:
    void tablesChanged(const QStringList& tables);

private:
    template <class R, class F>
    QCoro::Task<R> queueWrite(F action, bool withoutTransaction = false);
    template <class R, class F>
    QCoro::Task<R> queueRead(F action);

    std::shared_ptr<DatabaseHost> host_;
};

namespace detail {

template <class R>
QCoro::Task<R> finishedTask(R value) {
    co_return value;
}

inline QCoro::Task<void> finishedTask() {
    co_return;
}

// Runs a nested action at once: its failure is thrown right here, into the running action.
template <class R, class F>
QCoro::Task<R> runNested(F& action) {
    if constexpr (std::is_void_v<R>) {
        action();
        return finishedTask();
    } else {
        return finishedTask<R>(action());
    }
}

}  // namespace detail

template <class F>
QCoro::Task<DatabaseActionResult<F>> AppDatabase::serializedWrite(F action) {
    using R = DatabaseActionResult<F>;
    if (SqlConnection* running = DatabaseHost::runningConnection(host_.get(), true)) {
        auto body = [&]() -> R { return action(*running); };
        return detail::runNested<R>(body);
    }
    return queueWrite<R>(std::move(action));
}

template <class F>
QCoro::Task<DatabaseActionResult<F>> AppDatabase::serializedWriteWithoutTransaction(F action) {
    using R = DatabaseActionResult<F>;
    if (SqlConnection* running = DatabaseHost::runningConnection(host_.get(), true)) {
        auto body = [&]() -> R { return action(*running); };
        return detail::runNested<R>(body);
    }
    return queueWrite<R>(std::move(action), true);
}

template <class F>
QCoro::Task<DatabaseActionResult<F>> AppDatabase::transaction(F action) {
    using R = DatabaseActionResult<F>;
    if (SqlConnection* running = DatabaseHost::runningConnection(host_.get(), true)) {
        auto body = [&]() -> R { return running->transaction([&]() -> R { return action(*running); }); };
        return detail::runNested<R>(body);
    }
    return queueWrite<R>(std::move(action));
}

template <class F>
QCoro::Task<DatabaseActionResult<F>> AppDatabase::read(F action) {
    using R = DatabaseActionResult<F>;
    if (SqlConnection* running = DatabaseHost::runningConnection(host_.get(), false)) {
        auto body = [&]() -> R { return action(*running); };
        return detail::runNested<R>(body);
    }
    return queueRead<R>(std::move(action));
}

template <class R, class F>
QCoro::Task<R> AppDatabase::queueWrite(F action, bool withoutTransaction) {
    co_return co_await DatabaseCall<R>([this, &action, withoutTransaction](DatabaseCompleter<R> done) {
        DatabaseActionJob job = DatabaseActionJob::make<R>(std::move(action), std::move(done));
        job.withoutTransaction = withoutTransaction;
        DatabaseWriteQueue::submit(host_, std::move(job));
    });
}

template <class R, class F>
QCoro::Task<R> AppDatabase::queueRead(F action) {
    co_return co_await DatabaseCall<R>([this, &action](DatabaseCompleter<R> done) {
        auto job = std::make_shared<DatabaseActionJob>(
            DatabaseActionJob::make<R>(std::move(action), std::move(done)));
        DatabaseThread::shared().post([host = host_, job] {
            try {
                host->runRead(*job);
            } catch (...) {
                job->fail(std::current_exception());
                return;
            }
            job->succeed();
        });
    });
}

}  // namespace nelvo
