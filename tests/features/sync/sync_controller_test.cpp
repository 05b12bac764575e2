/*
 * Checks when the sync controller starts a pass, holds it back, queues it, retries it or gives it
 * up, and what it publishes on the way. Each test scripts the harness, starts the controller with
 * make() and, where launch, interval, poll or realtime behaviour matters, calls bootstrap() as
 * well. Triggers are named by strings, which decide priority and whether a request counts as
 * automatic or as the user's. The harness clock and timers can move apart: advancing only the
 * clock ages successes and cool-downs without firing timers, and advancing only the timers does
 * the reverse. Harness ports complete without suspending unless a gate is set, so most results can
 * be checked right after a call.
 */
#include "sync_controller_fixture.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/shell/domain/sync_feedback.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        // Added at the end, so outcomes already scripted are used first. The request is begun
        // rather than run to its end, because it stays suspended until the timers move.
        h.outcomes.insert(h.outcomes.end(), {false, false, false});
        h.begin(trigger);
        // Two steps are needed because the second wait starts only when the second try has failed.
        // Each call therefore uses up 6 s of the clock as well, and the last failure falls at its
        // end.
        h.advance(milliseconds(2'000));
        h.advance(milliseconds(4'000));
    }
};

TEST_F(SyncControllerTest, RequestsDuringAPassMergeIntoOneQueuedRequestByPriority) {
    h.make();
    h.hold = std::make_shared<test::Gate>();
    h.begin("scheduled", false);
    ASSERT_TRUE(h.lastPublished().isSyncing);

    // The running pass leaves room for one queued request. "live" outranks "scheduled" and "retry"
    // outranks "live", so a weaker request arriving later leaves the queued one in place.
    h.request("live");
    EXPECT_EQ(h.controller->queuedTrigger(), "live");
    h.request("scheduled");
    EXPECT_EQ(h.controller->queuedTrigger(), "live");
    h.request("retry");
    EXPECT_EQ(h.controller->queuedTrigger(), "retry");

    // Opening the gate ends the first pass and also runs the queued one, which finds no gate and
    // finishes within this call.
    h.release();
    ASSERT_EQ(h.triggers(), (Strings{"scheduled", "retry"}));
    // The queued pass takes its weight from the "retry" request, which was heavy, and not from the
    // light pass it waited behind.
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
    // The last success is now three minutes old. That still counts as fresh with a one-minute
    // interval, so the launch request below runs nothing.
    h.clock.advance(minutes(3));
    h.make();
    h.request("launch");
    EXPECT_TRUE(h.passes.empty());

    // The age of the success is unchanged. One waiting job is all that lets the same request
    // through.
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
    // The gaps of 40 s and 70 s outlast the first two cool-downs. If either were too short, a
    // request would be held back and fewer than 3 x 3 = 9 passes would be counted.
    h.clock.advance(seconds(40));
    failAutomatic("reconnect");
    h.clock.advance(seconds(70));
    failAutomatic("reconnect");
    ASSERT_EQ(h.passes.size(), 9u);
    // Counts failed requests and not tries: nine failed passes make three.
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 3);

    // 120 s after the third failure (+/- 20 %): 95 s is inside even at the short end.
    h.clock.advance(seconds(95));
    h.request("scheduled");
    EXPECT_EQ(h.passes.size(), 9u);

    // A manual request ignores the cool-down, and its success clears the failure count, so the
    // failures scripted next start again from one.
    h.request("manual");
    EXPECT_EQ(h.passes.size(), 10u);
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 0);
    EXPECT_EQ(h.lastPublished().circuitBreakerState, "closed");

    // Work waits, so the fresh success does not hold the resume requests back.
    h.stored.pendingJobs = 1;
    // Waits after each of the five failures. The third has to outlast the longest 120 s cool-down,
    // 120 x 1.2 = 144 s, hence 150 s. The last is zero so that the breaker's own time can be
    // measured from the moment it opens.
    const std::vector<seconds> gaps{seconds(40), seconds(70), seconds(150), seconds(300), seconds(0)};
    for (const seconds gap : gaps) {
        failAutomatic("resume");
        h.clock.advance(gap);
    }
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 5);
    EXPECT_EQ(h.lastPublished().circuitBreakerState, "open");

    const std::size_t before = h.passes.size();
    // One second short of the breaker's 120 s, so the automatic request must not add a pass.
    h.clock.advance(seconds(119));
    h.request("resume");
    EXPECT_EQ(h.passes.size(), before);

    h.clock.advance(seconds(1));
    h.outcomes.push_back(false);
    h.request("manual");
    // The last-but-one status is read because the failed pass publishes once more when it ends.
    // The manual failure leaves the automatic count at 5.
    EXPECT_EQ(h.published[h.published.size() - 2].first.circuitBreakerState, "halfOpen");
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 5);
}

TEST_F(SyncControllerTest, EveryPassEndsWithTheAfterPassCallFailedOrNot) {
    h.make();
    // A manual request tries once, so each of the two requests below uses exactly one outcome.
    h.outcomes = {false, true};
    h.request("manual");
    EXPECT_EQ(h.passesEnded, 1);
    EXPECT_EQ(h.successfulPasses, 0);
    EXPECT_FALSE(h.lastPublished().isSyncing) << "called once the status is published";
    h.request("manual");
    EXPECT_EQ(h.passesEnded, 2);
    EXPECT_EQ(h.successfulPasses, 1);
}

TEST_F(SyncControllerTest, AFailedPassAfterASuccessIsReportedAsAFailure) {
    h.storesWholeSeconds = true;
    h.make();
    // Seen from a clock on a whole second, the pass ends at 0.250 s while its success is stored as
    // 0.000 s. The failing pass loads that stored value again, and the difference must not be
    // taken for a new success.
    h.advance(milliseconds(250));
    h.outcomes = {true, false};
    h.request("manual");
    h.request("manual");
    std::vector<SyncFeedback> shown;
    // Feedback comes from comparing each status with the one before it, so the loop starts at the
    // second. Pairs that give no feedback are left out, and one success and one failure must
    // remain.
    for (std::size_t i = 1; i < h.published.size(); ++i) {
        const SyncFeedback feedback =
            syncFeedbackFor(h.published[i - 1].first, h.published[i].first, h.published[i].second);
        if (feedback != SyncFeedback::none) {
            shown.push_back(feedback);
        }
    }
    EXPECT_EQ(shown, (std::vector<SyncFeedback>{SyncFeedback::success, SyncFeedback::failure}));
}

TEST_F(SyncControllerTest, ManualPassTriesOnceAutomaticPassThreeTimesTwoAndFourSecondsApart) {
    h.make();
    h.outcomes = {false};
    h.request("manual");
    EXPECT_EQ(h.passes.size(), 1u);
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 0);
    EXPECT_FALSE(h.lastPublished().isSyncing);
    EXPECT_TRUE(h.lastPublished().lastFailedSyncAt);

    // Moves only the clock, so any hold left by the failed manual pass runs out without a timer
    // firing.
    h.clock.advance(minutes(10));
    h.outcomes = {false, false, true};
    h.begin("resume");
    EXPECT_EQ(h.passes.size(), 2u);
    // The resume request has made its first try, pass 2 overall. The next comes at exactly 2 000
    // ms and the last 4 000 ms after that, so nothing may happen at 1 999 ms.
    h.timers.advance(milliseconds(1'999));
    EXPECT_EQ(h.passes.size(), 2u);
    h.timers.advance(milliseconds(1));
    EXPECT_EQ(h.passes.size(), 3u);
    h.timers.advance(milliseconds(4'000));
    EXPECT_EQ(h.passes.size(), 4u);
    // Two failed tries do not count as a failure when the request succeeds on its third.
    EXPECT_EQ(h.controller->consecutiveAutoFailures(), 0);
    EXPECT_TRUE(h.lastPublished().lastSuccessfulSyncAt);
}

TEST_F(SyncControllerTest, TimersLaunchAfterFourSecondsRepeatAndPauseInTheBackground) {
    h.settings.syncIntervalMinutes = 0;  // armed as one minute, never as a busy loop
    h.settings.syncHeavyIntervalMinutes = 30;
    // Waiting work keeps the freshness rule from holding the timed requests back, so the checks
    // depend on the timers alone.
    h.stored.pendingJobs = 1;
    h.make();
    h.controller->bootstrap();
    h.timers.advance(milliseconds(3'999));
    EXPECT_TRUE(h.passes.empty());
    h.timers.advance(milliseconds(1));
    EXPECT_EQ(h.triggers(), (Strings{"launch"}));

    // The launch pass set the count to zero, so it is raised again for the scheduled request.
    h.stored.pendingJobs = 1;
    // 4 000 + 56 000 = 60 000 ms: the minute runs from the same start as the launch delay and not
    // from the end of the launch pass.
    h.timers.advance(milliseconds(56'000));
    EXPECT_EQ(h.triggers(), (Strings{"launch", "scheduled"}));
    EXPECT_FALSE(h.passes.back().heavy);

    // Going to the background hands realtime an empty session and stops the timers. The hour below
    // would otherwise cover many one-minute intervals and two heavy ones.
    h.controller->handleLifecycleState(AppLifecycleState::paused);
    EXPECT_FALSE(h.realtimeConfigurations.back().has_value());
    h.stored.pendingJobs = 1;
    h.timers.advance(minutes(60));
    EXPECT_EQ(h.passes.size(), 2u);

    const int refreshesBefore = h.permissionRefreshes;
    // Resuming refreshes the permissions at once but starts no pass here. The minute is counted
    // afresh from this point, so 59 999 ms is still too early.
    h.controller->handleLifecycleState(AppLifecycleState::resumed);
    EXPECT_EQ(h.passes.size(), 2u);
    EXPECT_EQ(h.permissionRefreshes, refreshesBefore + 1);
    h.timers.advance(milliseconds(59'999));
    EXPECT_EQ(h.passes.size(), 2u);
    h.timers.advance(milliseconds(1));
    EXPECT_EQ(h.triggers().back(), "scheduled");
}

// A sale made on the device counts in the published status at once, whatever the mode; the modes
// that sync on important events send it with a light pass, one pass at a time.
TEST_F(SyncControllerTest, ACommittedSaleIsCountedAtOnceAndSentInTheEventModes) {
    struct Case {
        const char* mode;
        bool sends;
    };
    for (const Case& c : {Case{"adaptive", true}, Case{"automatic", true}, Case{"scheduled", false},
                          Case{"manual", false}, Case{"offline", false}}) {
        SCOPED_TRACE(c.mode);
        // A harness of its own for each mode, so pass counts and published statuses start empty.
        test::SyncControllerHarness one;
        one.settings.syncMode = c.mode;
        one.make();
        // Sets a known starting point: one pass made and no jobs waiting.
        one.request("manual");
        ASSERT_EQ(one.lastPublished().pendingJobs, 0);

        one.stored.pendingJobs = 1;
        // Nothing is awaited here. With no gate set the ports finish without suspending, and the
        // checks that follow rely on the work being done when the call returns.
        one.controller->saleCommitted();
        if (c.sends) {
            ASSERT_EQ(one.passes.size(), 2u);
            EXPECT_EQ(one.passes[1].trigger, "checkout");
            EXPECT_FALSE(one.passes[1].heavy);
            // Back to zero because the successful pass sent the sale, so the earlier count of one
            // has to be looked for in the history.
            EXPECT_EQ(one.lastPublished().pendingJobs, 0);
            // The status before the pass already counted the sale.
            const auto counted = std::find_if(one.published.begin(), one.published.end(),
                                              [](const auto& p) { return p.first.pendingJobs == 1; });
            EXPECT_NE(counted, one.published.end());
            // The next sale is sent too: reading the mode for the first one left it as it was.
            one.stored.pendingJobs = 1;
            one.controller->saleCommitted();
            ASSERT_EQ(one.passes.size(), 3u);
            EXPECT_EQ(one.passes[2].trigger, "checkout");
        } else {
            EXPECT_EQ(one.passes.size(), 1u);
            EXPECT_EQ(one.lastPublished().pendingJobs, 1);
            EXPECT_FALSE(one.lastPublished().isSyncing);
        }
    }
}

TEST_F(SyncControllerTest, ASaleCommittedDuringAPassIsQueuedBehindIt) {
    h.make();
    h.hold = std::make_shared<test::Gate>();
    h.begin("scheduled", false);
    // The scheduled pass sets this back to zero when it ends and leaves a fresh success behind.
    // The queued "checkout" must run all the same.
    h.stored.pendingJobs = 1;
    h.controller->saleCommitted();
    EXPECT_EQ(h.controller->queuedTrigger(), "checkout");
    h.release();
    EXPECT_EQ(h.triggers(), (Strings{"scheduled", "checkout"}));
}

// A row waiting to be sent again goes when it comes due; one held back by a cool-down goes once
// that is over, never back to back; without such a row, or with automatic passes off, nothing runs.
TEST_F(SyncControllerTest, ARowWaitingToRetryIsSentWhenItComesDue) {
    // Set before make(), so the controller finds the due time when it starts. bootstrap() is not
    // called in this test, which keeps launch and interval passes out of the counts.
    h.retryDueAt = DateTime::now(h.clock).addMicroseconds(10'000'000);
    h.make();
    h.advance(milliseconds(9'000));
    EXPECT_TRUE(h.passes.empty());
    h.advance(milliseconds(2'000));
    ASSERT_EQ(h.triggers(), (Strings{"retryDue"}));
    EXPECT_FALSE(h.passes[0].heavy);
    // The successful pass cleared the due time, so nothing is left to wake up for.
    h.advance(minutes(5));
    EXPECT_EQ(h.passes.size(), 1u);

    // Due while the failure cool-down (30 s) holds automatic passes back.
    h.outcomes.push_back(false);
    h.request("manual");
    h.retryDueAt = DateTime::now(h.clock).addMicroseconds(5'000'000);
    // Changing the harness field alone tells the controller nothing. This call makes it look up
    // the next due time again.
    h.controller->settingsChanged(h.settings);
    // The three steps end 6 s, 20 s and 50 s after the failure. The row is due at 5 s, but the
    // first two points lie inside the 30 s cool-down and only the last lies beyond it.
    h.advance(milliseconds(6'000));
    EXPECT_EQ(h.passes.size(), 2u);  // held back
    h.advance(seconds(14));
    EXPECT_EQ(h.passes.size(), 2u);  // not before the floor
    h.advance(seconds(30));
    ASSERT_EQ(h.passes.size(), 3u);
    EXPECT_EQ(h.passes[2].trigger, "retryDue");

    test::SyncControllerHarness manual;
    manual.settings.syncMode = "manual";
    manual.retryDueAt = DateTime::now(manual.clock).addMicroseconds(1'000'000);
    manual.make();
    manual.advance(minutes(2));
    EXPECT_TRUE(manual.passes.empty());
}

// Wraps an API error with the given status in a pointer that can be rethrown many times, so one
// setting serves every failing try or poll.
std::exception_ptr apiError(int status) {
    NelvoApiException::Details details;
    details.message = QStringLiteral("refused");
    details.statusCode = status;
    return std::make_exception_ptr(NelvoApiException(std::move(details)));
}

// A 401 to a pass or a live poll means the session's tokens are gone: the application is told once
// and the pass is not tried again. Other failures only fail the pass.
TEST_F(SyncControllerTest, TheServiceRefusingTheSessionEndsItOnce) {
    h.make();
    // Used only when a pass is scripted to fail. A status of 500 is retried like a plain failure,
    // hence three passes and no refusal.
    h.passError = apiError(500);
    failAutomatic("scheduled");
    EXPECT_EQ(h.passes.size(), 3u);
    EXPECT_EQ(h.sessionRefusals, 0);

    h.passError = apiError(401);
    h.outcomes.push_back(false);
    // A manual request is used because the failures above have started a cool-down that would hold
    // an automatic one back.
    h.request("manual");
    EXPECT_EQ(h.passes.size(), 4u);
    EXPECT_EQ(h.sessionRefusals, 1);

    test::SyncControllerHarness polled;
    polled.liveError = apiError(401);
    polled.make();
    polled.controller->bootstrap();
    // Long enough for the poll at bootstrap and another 20 s later. Both are refused, yet the
    // application is told once.
    polled.advance(seconds(30));
    EXPECT_GE(polled.liveRequests, 2);
    EXPECT_EQ(polled.sessionRefusals, 1);

    test::SyncControllerHarness retried;
    retried.passError = apiError(401);
    // Three failures are scripted but one is used. The 10 s below would cover both retry waits, 2
    // + 4 = 6 s, so a second pass would show up.
    retried.outcomes.insert(retried.outcomes.end(), {false, false, false});
    retried.make();
    retried.begin("scheduled");
    retried.advance(seconds(10));
    EXPECT_EQ(retried.passes.size(), 1u);
    EXPECT_EQ(retried.sessionRefusals, 1);
}

TEST_F(SyncControllerTest, OfflineModeKeepsAutomaticRequestsOutButNotTheUser) {
    h.settings.syncMode = "offline";
    h.stored.pendingJobs = 2;
    h.make();
    h.controller->bootstrap();
    // Two different tokens would start a live pass if the controller polled, so this also shows
    // that offline mode asks nothing.
    h.liveTokens = {"a", "b"};
    h.timers.advance(minutes(5));
    // An event for the session's own store. Offline mode suppresses its pass, but the role change
    // still refreshes the permissions.
    h.realtimeEvent(RealtimeSyncEvent{.storeId = "s-1", .resource = "roles"});
    EXPECT_TRUE(h.passes.empty());
    EXPECT_EQ(h.liveRequests, 0);
    EXPECT_EQ(h.permissionRefreshes, 1);
    // "retry" counts as the user's own request and goes through in offline mode.
    h.request("retry");
    EXPECT_EQ(h.triggers(), (Strings{"retry"}));
}

TEST_F(SyncControllerTest, ConnectivityComingBackStartsAReconnectPass) {
    // Turns the launch pass off so that the reconnect pass is the only one the test can see.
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
    // The poll at bootstrap remembers "t1", the second sees it unchanged, and the third finds "t2"
    // and starts the pass.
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

TEST_F(SyncControllerTest, ARealtimeChannelTheServiceDoesNotOfferIsAskedForOnlyOnSignInResumeAndReconnect) {
    h.settings.syncOnLaunch = false;
    // With the reconnect pass off as well, the connectivity changes below affect only how often
    // the channel is asked for.
    h.settings.syncOnReconnect = false;
    h.make();
    h.controller->bootstrap();
    EXPECT_EQ(h.realtimeConfigurations.size(), 1u);  // the start's, not the first live check's too
    h.realtimeStatus(SyncRealtimeStatusSnapshot{.status = SyncRealtimeConnectionStatus::unavailable});
    // At one poll every 20 s, 30 minutes hold 1 800 / 20 = 90 polls, and none of them may ask for
    // the channel again.
    h.advance(minutes(30));
    EXPECT_GE(h.liveRequests, 90);  // the change token is still polled
    EXPECT_EQ(h.realtimeConfigurations.size(), 1u);

    // The first reading only sets the online flag. The change from offline to online that follows
    // is the one reconnect, so the count rises by one.
    h.connectivity(true);
    h.connectivity(false);
    h.connectivity(true);
    EXPECT_EQ(h.realtimeConfigurations.size(), 2u);

    h.controller->handleLifecycleState(AppLifecycleState::paused);
    h.controller->handleLifecycleState(AppLifecycleState::resumed);
    EXPECT_EQ(h.realtimeConfigurations.size(), 4u);  // none when paused, then the resumed start's
    EXPECT_TRUE(h.realtimeConfigurations.back().has_value());

    h.session = test::storeSession("s-2");
    h.controller->sessionChanged();
    EXPECT_EQ(h.realtimeConfigurations.size(), 5u);
    EXPECT_EQ(h.realtimeConfigurations.back()->store->id, "s-2");
    h.advance(minutes(5));
    EXPECT_EQ(h.realtimeConfigurations.size(), 5u);
}

TEST_F(SyncControllerTest, ALostRealtimeConnectionIsRebuiltByTheLiveChecksAtMostEveryFifteenSeconds) {
    h.settings.syncOnLaunch = false;
    h.make();
    h.controller->bootstrap();
    // The loss triggers a check at once, but no clock time has passed since the channel was
    // configured at the start, so the 15 s spacing holds it back.
    h.realtimeStatus(SyncRealtimeStatusSnapshot{.status = SyncRealtimeConnectionStatus::error});
    EXPECT_EQ(h.realtimeConfigurations.size(), 1u);  // the check at once comes within the spacing
    h.advance(seconds(20));
    EXPECT_EQ(h.realtimeConfigurations.size(), 2u);
    // Advanced one poll at a time because the clock moves before the timers fire. In a single 60 s
    // step all three polls would read the same time and the spacing could hold the later ones
    // back. The total is 2 + 3 = 5.
    for (int poll = 0; poll < 3; ++poll) {
        h.advance(seconds(20));
    }
    EXPECT_EQ(h.realtimeConfigurations.size(), 5u);
}

TEST_F(SyncControllerTest, ANewStoreForgetsTheTokenAndNoStoreAsksNothing) {
    h.settings.syncOnLaunch = false;
    h.liveTokens = {"t1", "t2"};
    h.make();
    h.controller->bootstrap();
    // The session changes before the call because the controller reads it through the
    // currentSession port.
    h.session = test::storeSession("s-2");
    h.controller->sessionChanged();
    EXPECT_EQ(h.liveRequests, 2);
    EXPECT_TRUE(h.passes.empty());  // "t2" is the first token of the new store
    EXPECT_EQ(h.realtimeConfigurations.back()->store->id, "s-2");

    // Without a store neither the call itself nor a minute of timers may poll, so the count stays
    // at 2.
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
    // The session is store "s-1", branch "b-1". Another store or branch starts no pass, while an
    // empty branch or a missing store id is taken as meant for this one. Role, permission and
    // staff events refresh the permissions even when they come from another store.
    const std::vector<Case> cases{
        {{.storeId = "other", .resource = "roles"}, false, true},
        {{.storeId = "s-1", .branchId = "b-9", .resource = "products"}, false, false},
        {{.storeId = "s-1", .branchId = "", .resource = "permissions"}, true, true},
        {{.resource = "products"}, true, false},
        {{.storeId = "s-1", .branchId = "b-1", .resource = "staff"}, true, true},
    };
    for (const Case& c : cases) {
        // Passes and refreshes add up over the cases, so each case is judged by the difference it
        // makes.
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
    // Set before the launch timer fires, so that the pass is still waiting when the controller is
    // disposed.
    h.hold = std::make_shared<test::Gate>();
    h.timers.advance(seconds(4));
    ASSERT_EQ(h.triggers(), (Strings{"launch"}));
    const std::size_t published = h.published.size();
    h.controller->dispose();
    // The pass now finishes after disposal. Its result must not reach publish, so the number of
    // statuses stays as it was.
    h.release();
    EXPECT_EQ(h.published.size(), published);
    h.timers.advance(minutes(90));
    EXPECT_EQ(h.passes.size(), 1u);
    // Empty because disposing ran the unsubscribe function that the harness returned.
    EXPECT_FALSE(h.connectivity);
}

}  // namespace
}  // namespace nelvo
