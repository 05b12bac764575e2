#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/schema/app_database_base.h"

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The sync engine's state as the local database answers it, so that it is right after a restart and
// while offline: pending and failed work, the last success and failure, the history of passes and
// the pull cursors. Reads run beside the write queue; each write is one job of it.
class SyncBookkeeping {
public:
    // The cursor row that holds the end time of the last successful pass; also the resource of every
    // failure row.
    static constexpr char kPosCoreResource[] = "pos_core";
    static constexpr std::int64_t kSessionsKept = 100;
    static constexpr std::int64_t kSessionsListed = 50;

    explicit SyncBookkeeping(std::shared_ptr<AppDatabase> database,
                             const Clock& clock = SystemClock::shared());

    // Outbox rows in a pending status plus document commands queued, retrying or sending.
    QCoro::Task<std::int64_t> pendingSyncCount();
    // Outbox rows failed or blocked, plus the failure log, plus rejected document commands.
    QCoro::Task<std::int64_t> failedSyncCount();
    // Document commands queued, retrying or being sent.
    QCoro::Task<std::int64_t> pendingDocumentCommandCount();
    QCoro::Task<std::optional<DateTime>> lastSuccessfulSyncAt();
    QCoro::Task<std::optional<DateTime>> lastFailedSyncAt();
    QCoro::Task<std::optional<std::string>> lastSyncFailureReason();
    QCoro::Task<std::optional<DateTime>> oldestPendingOutboxCreatedAt();
    // Newest first.
    QCoro::Task<std::vector<db::SyncSessionEntry>> recentSyncSessions();
    QCoro::Task<std::optional<DateTime>> resourceCursor(std::string resource);
    // The non-empty "last_id" text of the resource's cursor, or nothing.
    QCoro::Task<std::optional<std::string>> resourceCursorId(std::string resource);

    // The failure time is taken when the write runs, not when it was asked for.
    QCoro::Task<void> markSyncFailure(std::string id, std::string reason, std::string payloadJson);
    QCoro::Task<void> markSyncSuccess(DateTime at);
    QCoro::Task<void> clearSyncFailures();
    QCoro::Task<void> insertSyncSession(db::SyncSessionEntriesCompanion session);
    // Writes the present fields of `changes` to the session with that id.
    QCoro::Task<void> updateSyncSession(std::string id, db::SyncSessionEntriesCompanion changes);
    QCoro::Task<void> pruneSyncSessionHistory();
    // Replaces the whole cursor row: without a last id any earlier one is dropped.
    QCoro::Task<void> setResourceCursor(std::string resource, std::optional<DateTime> at,
                                        std::optional<std::string> lastId);

private:
    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    db::AppDatabaseBase tables_;
};

}  // namespace nelvo
