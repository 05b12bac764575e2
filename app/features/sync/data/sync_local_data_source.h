#pragma once

#include "database/sync/sync_bookkeeping.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// What the sync repository needs of the local database to build its status and record each pass.
class SyncLocalDataSource {
public:
    using IdGenerator = std::function<std::string()>;

    explicit SyncLocalDataSource(std::shared_ptr<AppDatabase> database,
                                 const Clock& clock = SystemClock::shared(), IdGenerator newId = {});

    QCoro::Task<std::int64_t> pendingJobs();
    QCoro::Task<std::int64_t> failedJobs();
    QCoro::Task<std::optional<DateTime>> lastSuccessfulSyncAt();
    QCoro::Task<std::optional<DateTime>> lastFailedSyncAt();
    QCoro::Task<std::optional<DateTime>> oldestPendingCreatedAt();

    // Logs a failed pass.
    QCoro::Task<void> recordFailure(std::string reason);
    // Stamps the success, then empties the failure log; when the stamp fails the log stays.
    QCoro::Task<void> markSuccess(DateTime at);

    SyncBookkeeping& bookkeeping() { return bookkeeping_; }

private:
    SyncBookkeeping bookkeeping_;
    IdGenerator newId_;
};

}  // namespace nelvo
