/*
 * Passes the sync repository's reads and writes on to the bookkeeping object it owns, adding an id
 * and payload to failures and an order to the two steps of a success. Errors from the bookkeeping
 * are not caught here and reach the awaiting caller.
 */
#include "features/sync/data/sync_local_data_source.h"

#include "core/json/json.h"

#include <QUuid>

namespace nelvo {

SyncLocalDataSource::SyncLocalDataSource(std::shared_ptr<AppDatabase> database, const Clock& clock,
                                         IdGenerator newId)
    : bookkeeping_(std::move(database), clock), newId_(std::move(newId)) {
    // Calling an empty std::function throws, so a missing generator is replaced here and
    // recordFailure can call it unchecked. The default gives a random UUID without braces.
    if (!newId_) {
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); };
    }
}

QCoro::Task<std::int64_t> SyncLocalDataSource::pendingJobs() {
    auto work = bookkeeping_.pendingSyncCount();
    co_return co_await std::move(work);
}

QCoro::Task<std::int64_t> SyncLocalDataSource::failedJobs() {
    auto work = bookkeeping_.failedSyncCount();
    co_return co_await std::move(work);
}

QCoro::Task<std::optional<DateTime>> SyncLocalDataSource::lastSuccessfulSyncAt() {
    auto work = bookkeeping_.lastSuccessfulSyncAt();
    co_return co_await std::move(work);
}

QCoro::Task<std::optional<DateTime>> SyncLocalDataSource::lastFailedSyncAt() {
    auto work = bookkeeping_.lastFailedSyncAt();
    co_return co_await std::move(work);
}

QCoro::Task<std::optional<DateTime>> SyncLocalDataSource::oldestPendingCreatedAt() {
    auto work = bookkeeping_.oldestPendingOutboxCreatedAt();
    co_return co_await std::move(work);
}

QCoro::Task<void> SyncLocalDataSource::recordFailure(std::string reason) {
    Json payload = Json::object();
    payload["resource"] = "foundation";
    // Each failure gets a fresh id, and its payload is the text {"resource":"foundation"}.
    auto work = bookkeeping_.markSyncFailure(newId_(), std::move(reason), payload.dump());
    co_await std::move(work);
}

QCoro::Task<void> SyncLocalDataSource::markSuccess(DateTime at) {
    auto stamping = bookkeeping_.markSyncSuccess(at);
    // Awaited before the clearing begins, so an exception from the stamp leaves this task before
    // the failure log is touched.
    co_await std::move(stamping);
    auto clearing = bookkeeping_.clearSyncFailures();
    co_await std::move(clearing);
}

}  // namespace nelvo
