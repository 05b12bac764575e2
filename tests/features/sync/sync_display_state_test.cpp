#include "features/sync/domain/sync_display_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

constexpr std::int64_t kNowMicros = 1'765'000'000LL * 1'000'000;
constexpr std::int64_t kSixHoursMicros = 21'600'000'000LL;

DateTime micros(std::int64_t value) {
    return DateTime::fromMicrosecondsSinceEpoch(value);
}

TEST(SyncDisplayState, FirstRuleThatHoldsDecides) {
    const DateTime now = micros(kNowMicros);
    const auto snapshot = [](SyncStatusSnapshot::Changes changes) {
        return SyncStatusSnapshot{}.copyWith(changes);
    };
    const auto settings = [](std::string mode, std::optional<DateTime> pausedUntil = std::nullopt) {
        AppSettings s;
        s.syncMode = std::move(mode);
        s.syncPausedUntil = pausedUntil;
        return s;
    };
    const DateTime pauseAhead = micros(kNowMicros + 1);
    const DateTime pauseOver = micros(kNowMicros - 1);

    struct Case {
        const char* name;
        SyncStatusSnapshot snapshot;
        AppSettings settings;
        SyncDisplayState expected;
    };
    const std::vector<Case> cases{
        {"defaults", {}, {}, SyncDisplayState::synced},
        {"syncing beats offline, pause and failures",
         snapshot({.failedJobs = 2, .isSyncing = true, .isOnline = false}), settings("adaptive", pauseAhead),
         SyncDisplayState::syncing},
        {"offline beats a pause", snapshot({.isOnline = false}), settings("adaptive", pauseAhead),
         SyncDisplayState::offline},
        {"offline beats offline mode and an open circuit",
         snapshot({.circuitBreakerState = "open", .isOnline = false}), settings("offline"),
         SyncDisplayState::offline},
        {"pause ahead beats failures", snapshot({.failedJobs = 3}), settings("automatic", pauseAhead),
         SyncDisplayState::paused},
        {"pause just over is ignored", snapshot({.failedJobs = 3}), settings("automatic", pauseOver),
         SyncDisplayState::failed},
        {"manual mode whatever the pause", {}, settings("manual", pauseOver), SyncDisplayState::paused},
        {"offline mode", {}, settings("offline"), SyncDisplayState::paused},
        {"scheduled mode goes on", snapshot({.pendingJobs = 1}), settings("scheduled"),
         SyncDisplayState::pending},
        {"open circuit beats failed work",
         snapshot({.pendingJobs = 1, .failedJobs = 1, .circuitBreakerState = "open"}),
         {},
         SyncDisplayState::degraded},
        {"half-open circuit",
         snapshot({.failedJobs = 1, .circuitBreakerState = "halfOpen"}),
         {},
         SyncDisplayState::retrying},
        {"failed and pending",
         snapshot({.pendingJobs = 2, .failedJobs = 3}),
         {},
         SyncDisplayState::partialFailure},
        {"failed only", snapshot({.failedJobs = 3}), {}, SyncDisplayState::failed},
        {"oldest pending exactly six hours",
         snapshot({.pendingJobs = 1, .oldestPendingCreatedAt = micros(kNowMicros - kSixHoursMicros)}),
         {},
         SyncDisplayState::largeBacklog},
        {"one microsecond younger",
         snapshot({.pendingJobs = 1, .oldestPendingCreatedAt = micros(kNowMicros - kSixHoursMicros + 1)}),
         {},
         SyncDisplayState::pending},
        {"backlog age counts, not the count",
         snapshot({.oldestPendingCreatedAt = micros(kNowMicros - kSixHoursMicros)}),
         {},
         SyncDisplayState::largeBacklog},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveSyncDisplayState(c.snapshot, c.settings, now), c.expected) << c.name;
    }
}

TEST(SyncDisplayState, OnlyWaitingWorkShowsItsCount) {
    EXPECT_TRUE(syncDisplayShowsPendingCount(SyncDisplayState::pending));
    EXPECT_TRUE(syncDisplayShowsPendingCount(SyncDisplayState::largeBacklog));
    EXPECT_FALSE(syncDisplayShowsPendingCount(SyncDisplayState::partialFailure));
    EXPECT_FALSE(syncDisplayShowsPendingCount(SyncDisplayState::syncing));
}

}  // namespace
}  // namespace nelvo
