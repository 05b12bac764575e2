#pragma once

#include "core/json/json.h"
#include "features/sync/domain/live_sync_snapshot.h"
#include "features/sync/domain/realtime_sync_config.h"
#include "features/sync/domain/sync_pull_request.h"
#include "features/sync/domain/sync_pull_result.h"
#include "features/sync/domain/sync_push_result.h"

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The service's sync endpoints. Every call reads the stored session first and sends nothing
// without a tenant session (the empty result instead); REST failures reach the caller.
class SyncRemoteDataSource {
public:
    SyncRemoteDataSource(std::shared_ptr<NelvoApiClient> client, std::shared_ptr<AuthLocalDataSource> auth);

    // POST "sync/push" of the sales in the order given.
    QCoro::Task<SyncPushResult> pushSalesBatch(std::vector<Json> sales);
    // POST "sync/pull"; nothing when the answer has no data.
    QCoro::Task<std::optional<SyncPullResult>> pull(SyncPullRequest request);
    // GET "sync/live" for the session's store (and branch); also needs a store.
    QCoro::Task<std::optional<LiveSyncSnapshot>> getLiveSnapshot();
    // GET "sync/realtime-config"; also needs a store.
    QCoro::Task<std::optional<RealtimeSyncConfig>> getRealtimeConfig();
    // POST "sync/banner/dismiss"; the answer is not read.
    QCoro::Task<void> dismissBanner(std::int64_t pendingJobs, std::int64_t failedJobs,
                                    std::string messageHash);

    // "sync-push:" + the first sale's client reference + "." + the count, so a batch sent again is
    // recognisable; nothing for an empty batch or a blank first reference.
    static std::optional<std::string> syncPushCommandId(const std::vector<Json>& sales);

private:
    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

}  // namespace nelvo
