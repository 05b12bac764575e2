#include "sync_controller_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using Strings = std::vector<std::string>;

class SyncControllerTest : public ::testing::Test {
protected:
    test::SyncControllerHarness h;

    // One automatic request that fails all three tries (waits of 2 s and 4 s between them).
    void failAutomatic(const std::string& trigger) {
        h.outcomes.insert(h.outcomes.end(), {false, false, false});
        h.begin(trigger);
        h.advance(milliseconds(2'000));
        h.advance(milliseconds(4'000));
    }
};

TEST_F(SyncControllerTest, RequestsDuringAPassMergeIntoOneQueuedRequestByPriority) {
    h.make();
    h.hold = std::make_shared<test::Gate>();
    h.begin("scheduled", false);
    ASSERT_TRUE(h.lastPublished().isSyncing);

    h.request("live");
    EXPECT_EQ(h.controller->queuedTrigger(), "live");
    h.request("scheduled");
    EXPECT_EQ(h.controller->queuedTrigger(), "live");
    h.request("retry");
    EXPECT_EQ(h.controller->queuedTrigger(), "retry");

    h.release();
    ASSERT_EQ(h.triggers(), (Strings{"scheduled", "retry"}));
    EXPECT_FALSE(h.passes[0].heavy);
    EXPECT_TRUE(h.passes[1].heavy);
    EXPECT_FALSE(h.controller->queuedTrigger());
    EXPECT_FALSE(h.lastPublished().isSyncing);
    EXPECT_EQ(h.published.back().second, "retry");
    EXPECT_EQ(h.successfulPasses, 2);
}

TEST_F(SyncControllerTest, FreshnessHoldsBackAutomaticRequestsUnlessWorkIsPending) {
    h.settings.syncIntervalMinutes = 1;
    h.stored.lastSuccessfulSyncAt = DateTime::now(h.clock);
    h.clock.advance(minutes(3));
    h.make();
    h.request("launch");
    EXPECT_TRUE(h.passes.empty());

    h.stored.pendingJobs = 1;
    h.make();
    h.request("launch");
    EXPECT_EQ(h.triggers(), (Strings{"launch"}));

    // The last success is now 0 s old; a live request 10 s later stays held back with work waiting.
    h.stored.pendingJobs = 3;
    h.make();
    h.clock.advance(seconds(10));
    h.request("live");
    EXPECT_EQ(h.triggers(), (Strings{"launch"}));
}

TEST_F(SyncControllerTest, AutomaticFailuresCoolDownAndOpenTheBreakerWhileUserPassesGoOn) {
    h.make();
    failAutomatic("reconnect");
    h.clock.advance(seconds(40));
    failAutomatic("reconnect");
    h.clock.advance(seconds(70));
    failAutomatic("reconnect");
    ASSERT_EQ(h.passes.size(), 9u);
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 3);

    // 120 s after the third failure (+/- 20 %): 95 s is inside even at the short end.
    h.clock.advance(seconds(95));
    h.request("scheduled");
    EXPECT_EQ(h.passes.size(), 9u);

    h.request("manual");
    EXPECT_EQ(h.passes.size(), 10u);
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 0);
    EXPECT_EQ(h.lastPublished().circuitBreakerState, "closed");

    // Work waits, so the fresh success does not hold the resume requests back.
    h.stored.pendingJobs = 1;
    const std::vector<seconds> gaps{seconds(40), seconds(70), seconds(150), seconds(300), seconds(0)};
    for (const seconds gap : gaps) {
        failAutomatic("resume");
        h.clock.advance(gap);
    }
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 5);
    EXPECT_EQ(h.lastPublished().circuitBreakerState, "open");

    const std::size_t before = h.passes.size();
    h.clock.advance(seconds(119));
    h.request("resume");
    EXPECT_EQ(h.passes.size(), before);

    h.clock.advance(seconds(1));
    h.outcomes.push_back(false);
    h.request("manual");
    EXPECT_EQ(h.published[h.published.size() - 2].first.circuitBreakerState, "halfOpen");
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 5);
}

TEST_F(SyncControllerTest, ManualPassTriesOnceAutomaticPassThreeTimesTwoAndFourSecondsApart) {
    h.make();
    h.outcomes = {false};
    h.request("manual");
    EXPECT_EQ(h.passes.size(), 1u);
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 0);
    EXPECT_FALSE(h.lastPublished().isSyncing);
    EXPECT_TRUE(h.lastPublished().lastFailedSyncAt);

    h.clock.advance(minutes(10));
    h.outcomes = {false, false, true};
    h.begin("resume");
    EXPECT_EQ(h.passes.size(), 2u);
    h.timers.advance(milliseconds(1'999));
    EXPECT_EQ(h.passes.size(), 2u);
    h.timers.advance(milliseconds(1));
    EXPECT_EQ(h.passes.size(), 3u);
    h.timers.advance(milliseconds(4'000));
    EXPECT_EQ(h.passes.size(), 4u);
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 0);
    EXPECT_TRUE(h.lastPublished().lastSuccessfulSyncAt);
}

TEST_F(SyncControllerTest, TimersLaunchAfterFourSecondsRepeatAndPauseInTheBackground) {
    h.settings.syncIntervalMinutes = 0;  // armed as one minute, never as a busy loop
    h.settings.syncHeavyIntervalMinutes = 30;
    h.stored.pendingJobs = 1;
    h.make();
    h.controller->bootstrap();
    h.timers.advance(milliseconds(3'999));
    EXPECT_TRUE(h.passes.empty());
    h.timers.advance(milliseconds(1));
    EXPECT_EQ(h.triggers(), (Strings{"launch"}));

    h.stored.pendingJobs = 1;
    h.timers.advance(milliseconds(56'000));
    EXPECT_EQ(h.triggers(), (Strings{"launch", "scheduled"}));
    EXPECT_FALSE(h.passes.back().heavy);

    h.controller->handleLifecycleState(AppLifecycleState::paused);
    EXPECT_FALSE(h.realtimeConfigurations.back().has_value());
    h.stored.pendingJobs = 1;
    h.timers.advance(minutes(60));
    EXPECT_EQ(h.passes.size(), 2u);

    const int refreshesBefore = h.permissionRefreshes;
    h.controller->handleLifecycleState(AppLifecycleState::resumed);
    EXPECT_EQ(h.passes.size(), 2u);
    EXPECT_EQ(h.permissionRefreshes, refreshesBefore + 1);
    h.timers.advance(milliseconds(59'999));
    EXPECT_EQ(h.passes.size(), 2u);
    h.timers.advance(milliseconds(1));
    EXPECT_EQ(h.triggers().back(), "scheduled");
}

TEST_F(SyncControllerTest, OfflineModeKeepsAutomaticRequestsOutButNotTheUser) {
    h.settings.syncMode = "offline";
    h.stored.pendingJobs = 2;
    h.make();
    h.controller->bootstrap();
    h.liveTokens = {"a", "b"};
    h.timers.advance(minutes(5));
    h.realtimeEvent(RealtimeSyncEvent{.storeId = "s-1", .resource = "roles"});
    EXPECT_TRUE(h.passes.empty());
    EXPECT_EQ(h.liveRequests, 0);
    EXPECT_EQ(h.permissionRefreshes, 1);
    h.request("retry");
    EXPECT_EQ(h.triggers(), (Strings{"retry"}));
}

TEST_F(SyncControllerTest, ConnectivityComingBackStartsAReconnectPass) {
    h.settings.syncOnLaunch = false;
    h.stored.pendingJobs = 1;
    h.make();
    h.controller->bootstrap();
    h.connectivity(false);  // the first reading only sets the flag
    EXPECT_FALSE(h.lastPublished().isOnline);
    EXPECT_TRUE(h.passes.empty());
    h.connectivity(true);
    EXPECT_EQ(h.triggers(), (Strings{"reconnect"}));
    EXPECT_TRUE(h.lastPublished().isOnline);
}

TEST_F(SyncControllerTest, FirstLiveTokenOnlyPrimesAndAChangedOneStartsALivePass) {
    h.settings.syncOnLaunch = false;
    h.liveTokens = {"t1", "t1", "t2"};
    h.make();
    h.controller->bootstrap();
    EXPECT_EQ(h.liveRequests, 1);
    EXPECT_TRUE(h.passes.empty());
    h.timers.advance(seconds(20));
    EXPECT_EQ(h.liveRequests, 2);
    EXPECT_TRUE(h.passes.empty());
    h.timers.advance(seconds(20));
    EXPECT_EQ(h.liveRequests, 3);
    EXPECT_EQ(h.triggers(), (Strings{"live"}));

    // While realtime is connected the poll asks nothing.
    h.realtimeStatus(SyncRealtimeStatusSnapshot{.status = SyncRealtimeConnectionStatus::connected});
    h.timers.advance(seconds(60));
    EXPECT_EQ(h.liveRequests, 3);
    // A connection lost in the foreground is checked at once.
    h.realtimeStatus(SyncRealtimeStatusSnapshot{.status = SyncRealtimeConnectionStatus::disconnected});
    EXPECT_EQ(h.liveRequests, 4);
}

TEST_F(SyncControllerTest, ANewStoreForgetsTheTokenAndNoStoreAsksNothing) {
    h.settings.syncOnLaunch = false;
    h.liveTokens = {"t1", "t2"};
    h.make();
    h.controller->bootstrap();
    h.session = test::storeSession("s-2");
    h.controller->sessionChanged();
    EXPECT_EQ(h.liveRequests, 2);
    EXPECT_TRUE(h.passes.empty());  // "t2" is the first token of the new store
    EXPECT_EQ(h.realtimeConfigurations.back()->store->id, "s-2");

    h.session->store.reset();
    h.controller->sessionChanged();
    h.timers.advance(seconds(60));
    EXPECT_EQ(h.liveRequests, 2);
}

TEST_F(SyncControllerTest, RealtimeEventsOfTheStoreStartLivePassesAndRoleChangesRevalidate) {
    h.settings.syncOnLaunch = false;
    h.make();
    h.controller->bootstrap();
    struct Case {
        RealtimeSyncEvent event;
        bool passes;
        bool revalidates;
    };
    const std::vector<Case> cases{
        {{.storeId = "other", .resource = "roles"}, false, true},
        {{.storeId = "s-1", .branchId = "b-9", .resource = "products"}, false, false},
        {{.storeId = "s-1", .branchId = "", .resource = "permissions"}, true, true},
        {{.resource = "products"}, true, false},
        {{.storeId = "s-1", .branchId = "b-1", .resource = "staff"}, true, true},
    };
    for (const Case& c : cases) {
        const std::size_t passesBefore = h.passes.size();
        const int refreshesBefore = h.permissionRefreshes;
        h.clock.advance(seconds(20));  // beyond the live freshness window of the previous pass
        h.realtimeEvent(c.event);
        EXPECT_EQ(h.passes.size() - passesBefore, c.passes ? 1u : 0u) << c.event.resource.value_or("");
        EXPECT_EQ(h.permissionRefreshes - refreshesBefore, c.revalidates ? 1 : 0)
            << c.event.resource.value_or("");
    }
}

TEST_F(SyncControllerTest, DisposeStopsTimersAndAPassUnderWayPublishesNothing) {
    h.stored.pendingJobs = 1;
    h.make();
    h.controller->bootstrap();
    h.hold = std::make_shared<test::Gate>();
    h.timers.advance(seconds(4));
    ASSERT_EQ(h.triggers(), (Strings{"launch"}));
    const std::size_t published = h.published.size();
    h.controller->dispose();
    h.release();
    EXPECT_EQ(h.published.size(), published);
    h.timers.advance(minutes(90));
    EXPECT_EQ(h.passes.size(), 1u);
    EXPECT_FALSE(h.connectivity);
}

}  // namespace
}  // namespace nelvo
