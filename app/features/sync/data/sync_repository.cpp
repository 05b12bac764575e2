/*
 * Drives a sync pass from its opening record to its closing one and forwards status, live snapshot
 * and banner calls to the data sources. A pass inserts a session row, runs the supplied steps one
 * after another, then updates that same row with the result, upload count and traffic. Sales and
 * documents decide whether the pass succeeds; barcodes, operations and marketplace run through
 * tryModule, where a failure is only logged. A failed pass is recorded first and then rethrown to
 * the caller.
 */
#include "features/sync/data/sync_repository.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/logging/nelvo_logger.h"
#include "core/network/nelvo_api_client.h"
#include "features/auth/auth.h"
#include "features/sync/data/sync_local_data_source.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <QUuid>

#include <stdexcept>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("SyncRepository");
    return instance;
}

// A module whose failure must not stop the pass: logged and passed over.
template <class Action>
QCoro::Task<void> tryModule(std::string name, Action action) {
    // The action is a by-value parameter and so lives in this coroutine's frame until the awaited
    // work ends. What it captures by reference belongs to the caller, which stays suspended on
    // this task for that time.
    try {
        co_await action();
    } catch (...) {
        logger().warning("module_sync_failed", Json{{"module", name}}, errorText(std::current_exception()));
    }
}

// The missing-session failure of a pass: a state error, named by its type in the records.
class SyncSessionMissing : public std::logic_error {
public:
    // A type of its own lets error records tell a missing session from other logic errors.
    SyncSessionMissing() : std::logic_error("No authenticated session is available for sync.") {}
};

}  // namespace

SyncRepository::SyncRepository(std::shared_ptr<SyncLocalDataSource> local,
                               std::shared_ptr<SyncRemoteDataSource> remote,
                               std::shared_ptr<AuthLocalDataSource> auth,
                               std::shared_ptr<NelvoApiClient> client, SyncPassSteps steps,
                               const Clock& clock, IdGenerator newId)
    : local_(std::move(local)),
      remote_(std::move(remote)),
      auth_(std::move(auth)),
      client_(std::move(client)),
      steps_(std::move(steps)),
      clock_(clock),
      newId_(newId ? std::move(newId) : IdGenerator([] {
          // Used when no generator was passed, which is the default argument; a supplied one
          // replaces random UUIDs with ids of the caller's choosing.
          return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
      })) {}

// The separator keeps different pairs apart: 1 pending and 12 failed give "1_12", 11 and 2 give
// "11_2".
std::string SyncRepository::bannerHash(std::int64_t pendingJobs, std::int64_t failedJobs) {
    return std::to_string(pendingJobs) + "_" + std::to_string(failedJobs);
}

QCoro::Task<DateTime> SyncRepository::runManualSync(bool includeHeavyModules, std::string trigger) {
    // Everything the pass needs is copied out of the members before the first suspension, so it
    // can run to its end even if the repository is destroyed on the way.
    auto local = local_;
    auto auth = auth_;
    auto client = client_;
    const SyncPassSteps steps = steps_;
    const Clock& clock = clock_;
    const std::string sessionId = newId_();
    {
        // Stands outside the try block: if this insert fails, the error goes straight to the
        // caller and no step runs, since there would be no row to close.
        auto inserting = local->bookkeeping().insertSyncSession(db::SyncSessionEntriesCompanion{
            .id = sessionId,
            .startedAt = DateTime::now(clock),
            .trigger = trigger,
            .mode = std::string(includeHeavyModules ? "automatic" : "automatic_core_only")});
        co_await std::move(inserting);
    }
    // The client's counters are running totals, so the pass reports differences: 1000 bytes before
    // and 1600 after are stored as 600.
    const qint64 sentBefore = client->requestByteCount();
    const qint64 receivedBefore = client->responseByteCount();
    // Declared outside the try block so that a failed pass still reports what it sent. If sales
    // upload 5 and documents then throw, the failed row says 5.
    std::int64_t uploaded = 0;
    std::exception_ptr failure;
    try {
        auto reading = auth->readSession();
        const std::optional<AppSession> session = co_await std::move(reading);
        if (!session) {
            throw SyncSessionMissing();
        }
        // An empty store id is treated as no store: documents still run, with nullopt, while
        // barcodes are skipped.
        const std::optional<std::string> storeId =
            session->store && !session->store->id.empty() ? std::optional(session->store->id) : std::nullopt;
        if (steps.sales) {
            // The second argument is the inverse of includeHeavyModules, so a core-only pass hands
            // over true. An exception here ends the pass before documents are tried.
            auto selling = steps.sales->syncImplementedModules(*session, !includeHeavyModules);
            uploaded += co_await std::move(selling);
        }
        if (steps.documents) {
            auto documents = steps.documents->syncPendingCommands(storeId);
            uploaded += co_await std::move(documents);
        }
        if (storeId && steps.barcodes) {
            auto barcodes = steps.barcodes;
            co_await tryModule("barcodes", [&] { return barcodes->bootstrapConfiguration(*storeId); });
        }
        if (includeHeavyModules) {
            // Runs in list order, operations before marketplace. The pair's name only labels the
            // log entry, and since each step has its own tryModule call, a failing first one does
            // not stop the second.
            for (const auto& [name, step] :
                 {std::pair{"operations", steps.operations}, std::pair{"marketplace", steps.marketplace}}) {
                if (step) {
                    co_await tryModule(name, [&] { return step->syncImplementedModules(*session); });
                }
            }
        }
        // Taken once, so the success mark, the session row and the returned value carry the same
        // time.
        const DateTime finishedAt = DateTime::now(clock);
        auto marking = local->markSuccess(finishedAt);
        co_await std::move(marking);
        auto updating = local->bookkeeping().updateSyncSession(
            sessionId,
            db::SyncSessionEntriesCompanion{.finishedAt = std::optional(finishedAt),
                                            .result = std::string("success"),
                                            .uploadedCount = uploaded,
                                            .bytesSent = client->requestByteCount() - sentBefore,
                                            .bytesReceived = client->responseByteCount() - receivedBefore});
        co_await std::move(updating);
        // Not awaited: the result does not wait for the history cleanup, and "sync_history_prune"
        // names the task for startGuarded.
        startGuarded(nullptr, local->bookkeeping().pruneSyncSessionHistory(), {}, {}, "sync_history_prune");
        co_return finishedAt;
    } catch (...) {
        // Only stored here, because C++ does not allow co_await inside a catch handler; the
        // recording that must be awaited follows below the block.
        failure = std::current_exception();
    }
    // One summary serves both the local failure record and the session row, so the two agree.
    const std::string summary = nelvoSafeErrorSummary(failure).toStdString();
    // The pass's own failure is what the caller must see; a failure to record it is logged beside
    // it rather than put in its place.
    try {
        auto recording = local->recordFailure(summary);
        co_await std::move(recording);
        auto updating = local->bookkeeping().updateSyncSession(
            sessionId,
            db::SyncSessionEntriesCompanion{.finishedAt = std::optional(DateTime::now(clock)),
                                            .result = std::string("failed"),
                                            .uploadedCount = uploaded,
                                            .bytesSent = client->requestByteCount() - sentBefore,
                                            .bytesReceived = client->responseByteCount() - receivedBefore,
                                            .errorMessage = std::optional(summary)});
        co_await std::move(updating);
    } catch (...) {
        logger().error("sync_failure_not_recorded", Json{{"pass_error", errorText(failure)}},
                       errorText(std::current_exception()));
    }
    startGuarded(nullptr, local->bookkeeping().pruneSyncSessionHistory(), {}, {}, "sync_history_prune");
    // Reached whether or not the recording worked, and throws the original exception object, so
    // the caller can still catch it by its own type.
    std::rethrow_exception(failure);
}

QCoro::Task<SyncStatusSnapshot> SyncRepository::loadStatus() {
    // Holds the data source through five suspensions; the members are not touched after this line.
    auto local = local_;
    SyncStatusSnapshot status;
    status.pendingJobs = co_await local->pendingJobs();
    status.failedJobs = co_await local->failedJobs();
    status.lastSuccessfulSyncAt = co_await local->lastSuccessfulSyncAt();
    status.lastFailedSyncAt = co_await local->lastFailedSyncAt();
    status.oldestPendingCreatedAt = co_await local->oldestPendingCreatedAt();
    co_return status;
}

QCoro::Task<std::optional<LiveSyncSnapshot>> SyncRepository::getLiveSnapshot() {
    auto remote = remote_;
    co_return co_await remote->getLiveSnapshot();
}

// Takes the failed count first, whereas the remote call and bannerHash take the pending count
// first. With 2 failed and 5 pending, the call is dismissBanner(2, 5) and the hash sent is "5_2".
QCoro::Task<void> SyncRepository::dismissBanner(std::int64_t failedJobs, std::int64_t pendingJobs) {
    auto remote = remote_;
    co_await remote->dismissBanner(pendingJobs, failedJobs, bannerHash(pendingJobs, failedJobs));
}

}  // namespace nelvo
