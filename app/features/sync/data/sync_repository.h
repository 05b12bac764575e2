#pragma once

#include "core/sync_status/sync_status_snapshot.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/sync/data/sync_pass_steps.h"
#include "features/sync/domain/live_sync_snapshot.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;
class SyncLocalDataSource;
class SyncRemoteDataSource;

// Runs one sync pass: records it as a sync session, pushes what this device queued, refreshes what
// the service owns, and records the outcome.
class SyncRepository {
public:
    using IdGenerator = std::function<std::string()>;

    SyncRepository(std::shared_ptr<SyncLocalDataSource> local, std::shared_ptr<SyncRemoteDataSource> remote,
                   std::shared_ptr<AuthLocalDataSource> auth, std::shared_ptr<NelvoApiClient> client,
                   SyncPassSteps steps, const Clock& clock = SystemClock::shared(), IdGenerator newId = {});

    // The time the pass succeeded; fails with the error that failed it, after recording it.
    QCoro::Task<DateTime> runManualSync(bool includeHeavyModules, std::string trigger);

    QCoro::Task<SyncStatusSnapshot> loadStatus();
    QCoro::Task<std::optional<LiveSyncSnapshot>> getLiveSnapshot();
    QCoro::Task<void> dismissBanner(std::int64_t failedJobs, std::int64_t pendingJobs);

    // "<pending>_<failed>".
    static std::string bannerHash(std::int64_t pendingJobs, std::int64_t failedJobs);

private:
    std::shared_ptr<SyncLocalDataSource> local_;
    std::shared_ptr<SyncRemoteDataSource> remote_;
    std::shared_ptr<AuthLocalDataSource> auth_;
    std::shared_ptr<NelvoApiClient> client_;
    SyncPassSteps steps_;
    const Clock& clock_;
    IdGenerator newId_;
};

}  // namespace nelvo
