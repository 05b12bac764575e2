/*
 * Reduces snapshot, settings and time to one display state, from which the colour role and the
 * showing of the count follow. The checks in resolveSyncDisplayState run by priority and the first
 * match wins, so moving one changes what is shown when several conditions hold.
 */
#include "features/sync/domain/sync_display_state.h"

#include <cstdint>

namespace nelvo {

namespace {

// Six hours in microseconds, the unit of the epoch values it is compared with.
constexpr std::int64_t kLargeBacklogAgeMicros = 6LL * 60 * 60 * 1'000'000;

bool pausedByMode(const AppSettings& settings) {
    return settings.syncMode == "manual" || settings.syncMode == "offline";
}

}  // namespace

SyncDisplayState resolveSyncDisplayState(const SyncStatusSnapshot& snapshot, const AppSettings& settings,
                                         const DateTime& now) {
    if (snapshot.isSyncing) {
        return SyncDisplayState::syncing;
    }
    if (!snapshot.isOnline) {
        return SyncDisplayState::offline;
    }
    const std::int64_t nowMicros = now.microsecondsSinceEpoch();
    // A pause ends exactly at its set time. The two modes have no end and count as paused until
    // the setting changes.
    if ((settings.syncPausedUntil && nowMicros < settings.syncPausedUntil->microsecondsSinceEpoch()) ||
        pausedByMode(settings)) {
        return SyncDisplayState::paused;
    }
    // These texts must match syncCircuitStateName. Any other text, "closed" included, goes on to
    // the job counts.
    if (snapshot.circuitBreakerState == "open") {
        return SyncDisplayState::degraded;
    }
    if (snapshot.circuitBreakerState == "halfOpen") {
        return SyncDisplayState::retrying;
    }
    if (snapshot.failedJobs > 0) {
        return snapshot.pendingJobs > 0 ? SyncDisplayState::partialFailure : SyncDisplayState::failed;
    }
    // Age decides, not number: one job that has waited six hours makes a large backlog, while many
    // new ones are just pending.
    if (snapshot.oldestPendingCreatedAt &&
        nowMicros - snapshot.oldestPendingCreatedAt->microsecondsSinceEpoch() >= kLargeBacklogAgeMicros) {
        return SyncDisplayState::largeBacklog;
    }
    return snapshot.pendingJobs >= 1 ? SyncDisplayState::pending : SyncDisplayState::synced;
}

SyncColorRole syncDisplayColorRole(SyncDisplayState state) {
    switch (state) {
        case SyncDisplayState::synced:
            return SyncColorRole::tertiary;
        case SyncDisplayState::syncing:
        case SyncDisplayState::pending:
            return SyncColorRole::primary;
        case SyncDisplayState::offline:
        case SyncDisplayState::paused:
            return SyncColorRole::outline;
        case SyncDisplayState::largeBacklog:
        case SyncDisplayState::degraded:
        case SyncDisplayState::retrying:
        case SyncDisplayState::partialFailure:
        case SyncDisplayState::failed:
            return SyncColorRole::error;
    }
    // The switch has no default, so a compiler can warn when a new state gets no colour.
    return SyncColorRole::primary;
}

bool syncDisplayShowsPendingCount(SyncDisplayState state) {
    return state == SyncDisplayState::pending || state == SyncDisplayState::largeBacklog;
}

}  // namespace nelvo
