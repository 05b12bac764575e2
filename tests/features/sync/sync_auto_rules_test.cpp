#include "features/sync/domain/sync_auto_rules.h"
#include "features/sync/domain/sync_trigger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Draws the low, middle or high end of every range, so both edges of the jitter show.
SyncUniformInt fixedDraw(int which) {
    return [which](std::int64_t low, std::int64_t high) {
        return which < 0 ? low : which > 0 ? high : std::clamp<std::int64_t>(0, low, high);
    };
}

DateTime at(std::int64_t seconds) {
    return DateTime::fromMicrosecondsSinceEpoch((1'765'000'000 + seconds) * 1'000'000);
}

TEST(SyncTriggerQueue, HigherPriorityStaysAndTiesGoToTheNewer) {
    struct Case {
        std::optional<std::string> queued;
        std::string incoming;
        std::string expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, "scheduled", "scheduled"},
        {"live", "scheduled", "live"},
        {"live", "retry", "retry"},
        {"manual", "live", "manual"},
        {"reconnect", "reconnect", "reconnect"},
        {"scheduled", "scheduledHeavy", "scheduledHeavy"},
        {"scheduledHeavy", "scheduled", "scheduled"},
        {"launch", "whatever", "launch"},
        {"whatever", "scheduled", "scheduled"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coalesceQueuedSyncTrigger(c.queued, c.incoming), c.expected)
            << c.queued.value_or("<none>") << " + " << c.incoming;
    }
}

TEST(SyncTrigger, ParsesOnlyExactNames) {
    EXPECT_EQ(parseSyncTrigger("scheduledHeavy"), SyncTrigger::scheduledHeavy);
    EXPECT_EQ(parseSyncTrigger("Manual"), SyncTrigger::unknown);
    EXPECT_EQ(syncTriesPerPass(SyncTrigger::manual), 1);
    EXPECT_EQ(syncTriesPerPass(SyncTrigger::retry), 3);
}

TEST(SyncJitter, StaysWithinAFifthAndLeavesTinyDurationsAlone) {
    EXPECT_EQ(withSyncJitter(milliseconds(20'000), fixedDraw(-1)), milliseconds(16'000));
    EXPECT_EQ(withSyncJitter(milliseconds(20'000), fixedDraw(1)), milliseconds(24'000));
    // 2 ms * 0.2 rounds to 0: no spread at all.
    EXPECT_EQ(withSyncJitter(milliseconds(2), fixedDraw(1)), milliseconds(2));
    EXPECT_EQ(withSyncJitter(milliseconds(3), fixedDraw(-1)), milliseconds(2));
}

TEST(SyncTimerInterval, NeverUnderAMinute) {
    EXPECT_EQ(syncTimerInterval(0), std::chrono::minutes(1));
    EXPECT_EQ(syncTimerInterval(-5), std::chrono::minutes(1));
    EXPECT_EQ(syncTimerInterval(15), std::chrono::minutes(15));
}

TEST(SyncFailureCooldown, DoublesFromThirtySecondsUpToTenMinutes) {
    const std::vector<std::pair<int, milliseconds>> cases{
        {0, seconds(30)},  {1, seconds(30)},  {2, seconds(60)},   {3, seconds(120)},
        {5, seconds(480)}, {6, seconds(600)}, {40, seconds(600)},
    };
    for (const auto& [failures, expected] : cases) {
        EXPECT_EQ(syncFailureCooldown(failures, fixedDraw(0)), expected) << failures;
    }
    EXPECT_EQ(syncFailureCooldown(3, fixedDraw(1)), seconds(144));
    // Without failures the wait is exact, whatever the draw.
    EXPECT_EQ(syncFailureCooldown(0, fixedDraw(1)), seconds(30));
}

TEST(SyncRetryWait, TwoThenFourSecondsPlusUpToHalfASecond) {
    EXPECT_EQ(syncRetryWait(1, fixedDraw(-1)), milliseconds(2'000));
    EXPECT_EQ(syncRetryWait(2, fixedDraw(1)), milliseconds(4'499));
    EXPECT_EQ(syncRetryWait(9, fixedDraw(-1)), milliseconds(30'000));
}

TEST(SyncSkipRules, FreshnessCooldownSuspensionAndBreaker) {
    AppSettings oneMinute;
    oneMinute.syncIntervalMinutes = 1;
    AppSettings manualMode;
    manualMode.syncMode = "manual";
    AppSettings pausedAhead;
    pausedAhead.syncPausedUntil = at(60);
    AppSettings pauseOver;
    pauseOver.syncPausedUntil = at(-1);

    SyncStatusSnapshot succeeded;
    succeeded.lastSuccessfulSyncAt = at(-180);
    SyncStatusSnapshot succeededWithPending = succeeded;
    succeededWithPending.pendingJobs = 1;
    SyncStatusSnapshot justSucceeded;
    justSucceeded.lastSuccessfulSyncAt = at(-10);
    justSucceeded.pendingJobs = 4;
    SyncStatusSnapshot failedRecently;
    failedRecently.lastFailedSyncAt = at(-100);

    struct Case {
        const char* name;
        SyncTrigger trigger;
        SyncStatusSnapshot snapshot;
        AppSettings settings;
        bool breakerAllows;
        milliseconds cooldown;
        bool skipped;
    };
    const std::vector<Case> cases{
        {"launch 3 min after success, window 5 min", SyncTrigger::launch, succeeded, oneMinute, true,
         seconds(30), true},
        {"launch with a pending sale", SyncTrigger::launch, succeededWithPending, oneMinute, true,
         seconds(30), false},
        {"live 10 s after success even with pending", SyncTrigger::live, justSucceeded, oneMinute, true,
         seconds(30), true},
        {"reconnect 3 min after success", SyncTrigger::reconnect, succeeded, oneMinute, true, seconds(30),
         false},
        {"scheduled within failure cool-down", SyncTrigger::scheduled, failedRecently, oneMinute, true,
         seconds(120), true},
        {"scheduled after failure cool-down", SyncTrigger::scheduled, failedRecently, oneMinute, true,
         seconds(96), false},
        {"manual within failure cool-down", SyncTrigger::manual, failedRecently, oneMinute, false,
         seconds(600), false},
        {"retry in manual mode", SyncTrigger::retry, {}, manualMode, true, seconds(30), false},
        {"live in manual mode", SyncTrigger::live, {}, manualMode, true, seconds(30), true},
        {"resume while paused", SyncTrigger::resume, {}, pausedAhead, true, seconds(30), true},
        {"resume after the pause ended", SyncTrigger::resume, {}, pauseOver, true, seconds(30), false},
        {"open breaker", SyncTrigger::scheduledHeavy, {}, oneMinute, false, seconds(30), true},
        {"unknown trigger right after success", SyncTrigger::unknown, justSucceeded, oneMinute, true,
         seconds(30), false},
    };
    for (const Case& c : cases) {
        const SyncSkipInputs inputs{.trigger = c.trigger,
                                    .snapshot = c.snapshot,
                                    .settings = c.settings,
                                    .breakerAllowsAuto = c.breakerAllows,
                                    .failureCooldown = c.cooldown,
                                    .now = at(0)};
        EXPECT_EQ(shouldSkipAutoSync(inputs), c.skipped) << c.name;
    }
}

}  // namespace
}  // namespace nelvo
