/*
 * Checks SyncStatusSnapshot as a value: its defaults, its text and JSON forms, its equality and
 * hash, and copyWith, which changes the members named and keeps the rest. The fixture holds one
 * UTC time and one local time so that both written forms are covered, and it pins the local zone
 * because the local form depends on it.
 */
#include "core/sync_status/sync_status_snapshot.h"
#include "local_time_zone.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class SyncStatusSnapshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::pinLocalTimeZone(); }

    const DateTime success_ = DateTime::fromMicrosecondsSinceEpoch(1'740'821'400'000'250, true);
    const DateTime failure_ = DateTime::fromMicrosecondsSinceEpoch(1'740'821'000'000'000, false);
};

TEST_F(SyncStatusSnapshotTest, DefaultsAndTextForm) {
    const SyncStatusSnapshot initial;
    EXPECT_EQ(
        initial.toString(),
        "SyncStatusSnapshot(pendingJobs: 0, failedJobs: 0, isSyncing: false, lastSuccessfulSyncAt: null, "
        "lastFailedSyncAt: null, oldestPendingCreatedAt: null, circuitBreakerState: closed, isOnline: true)");
    EXPECT_EQ(initial.toJson().dump(),
              R"({"pendingJobs":0,"failedJobs":0,"isSyncing":false,"lastSuccessfulSyncAt":null,)"
              R"("lastFailedSyncAt":null,"oldestPendingCreatedAt":null,"circuitBreakerState":"closed",)"
              R"("isOnline":true})");
}

TEST_F(SyncStatusSnapshotTest, ConnectivityAloneMakesADifferentState) {
    const SyncStatusSnapshot online{.pendingJobs = 3, .lastSuccessfulSyncAt = success_};
    const SyncStatusSnapshot offline = online.copyWith({.isOnline = false});
    EXPECT_NE(online, offline);
    // Going back online must restore equality, and equal snapshots must hash alike or lookups in
    // hashed containers would miss them.
    EXPECT_EQ(offline.copyWith({.isOnline = true}), online);
    EXPECT_EQ(std::hash<SyncStatusSnapshot>{}(offline.copyWith({.isOnline = true})),
              std::hash<SyncStatusSnapshot>{}(online));
}

TEST_F(SyncStatusSnapshotTest, CopyWithKeepsSetsAndClears) {
    const SyncStatusSnapshot before{.pendingJobs = 4,
                                    .failedJobs = 1,
                                    .lastSuccessfulSyncAt = success_,
                                    .lastFailedSyncAt = failure_,
                                    .oldestPendingCreatedAt = failure_,
                                    .circuitBreakerState = "halfOpen"};
    const SyncStatusSnapshot syncing = before.copyWith({.isSyncing = true});
    EXPECT_TRUE(syncing.isSyncing);
    EXPECT_EQ(syncing.copyWith({.isSyncing = false}), before);

    // A time left out of the braces is kept, so copyWith has to tell an explicit nullopt, which
    // clears it, from no value given.
    const SyncStatusSnapshot cleared = before.copyWith({.lastSuccessfulSyncAt = std::nullopt});
    EXPECT_FALSE(cleared.lastSuccessfulSyncAt);
    EXPECT_EQ(cleared.lastFailedSyncAt, failure_);
    EXPECT_EQ(before.copyWith({.failedJobs = 0}).lastSuccessfulSyncAt, success_);

    const Json json = before.toJson();
    // The 250 microseconds need six fraction digits, and the Z marks the time as UTC.
    EXPECT_EQ(json["lastSuccessfulSyncAt"], "2025-03-01T09:30:00.000250Z");
    // 1,740,821,000 seconds is 09:23:20 in UTC; the pinned zone is two hours ahead, and a local
    // time carries no zone mark. A whole second is written with three fraction digits.
    EXPECT_EQ(json["lastFailedSyncAt"], "2025-03-01T11:23:20.000");
    EXPECT_EQ(json["circuitBreakerState"], "halfOpen");
}

}  // namespace
}  // namespace nelvo
