/*
 * Decides when sync may start by itself and how long it waits after failures. The functions keep
 * no state: settings, snapshot, time and random source come in as arguments. shouldSkipAutoSync
 * joins the checks, and the first one that settles the matter ends it.
 */
#include "features/sync/domain/sync_auto_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace nelvo {

namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// How recent a success may be for an automatic request to be pointless while nothing is pending.
milliseconds freshnessWindow(SyncTrigger trigger, const AppSettings& settings) {
    switch (trigger) {
        case SyncTrigger::live:
            return seconds(15);
        case SyncTrigger::resume:
        case SyncTrigger::reconnect:
            return seconds(120);
        case SyncTrigger::launch:
        case SyncTrigger::scheduled:
            // Settings under five minutes are raised to five, so 0 or 2 gives a window of 5
            // minutes.
            return minutes(std::max(settings.syncIntervalMinutes, 5));
        case SyncTrigger::scheduledHeavy:
            return minutes(std::max(settings.syncHeavyIntervalMinutes, 5));
        case SyncTrigger::manual:
        case SyncTrigger::retry:
        case SyncTrigger::unknown:
            break;
    }
    return milliseconds(0);
}

bool lessThanAgo(const std::optional<DateTime>& at, const DateTime& now, milliseconds window) {
    if (!at) {
        return false;
    }
    const std::int64_t elapsedMicros = now.microsecondsSinceEpoch() - at->microsecondsSinceEpoch();
    // The comparison is strict: a success exactly 15 s old is outside a 15 s window.
    return elapsedMicros < std::chrono::duration_cast<std::chrono::microseconds>(window).count();
}

}  // namespace

milliseconds withSyncJitter(milliseconds duration, const SyncUniformInt& random) {
    const std::int64_t d = duration.count();
    const auto spread = static_cast<std::int64_t>(std::llround(static_cast<double>(d) * 0.2));
    // A duration of 2 ms has a spread of 0 and comes back as it is, without a draw. 30 s has a
    // spread of 6000 ms and ends between 24 and 36 s.
    if (spread < 1) {
        return duration;
    }
    return milliseconds(std::max<std::int64_t>(0, d + random(-spread, spread)));
}

milliseconds syncTimerInterval(int minutesSetting) {
    return minutes(std::max(minutesSetting, 1));
}

milliseconds syncFailureCooldown(int consecutiveAutoFailures, const SyncUniformInt& random) {
    if (consecutiveAutoFailures < 1) {
        return seconds(30);
    }
    // Capping the exponent keeps the shift in range for any count. Five failures give 30 s * 16 =
    // 480 s; six give 960 s, cut to 600 s. Jitter comes after that cut, so the wait can reach 720
    // s.
    const int doublings = std::min(consecutiveAutoFailures - 1, 8);
    const milliseconds base =
        std::min<milliseconds>(seconds(30) * (std::int64_t{1} << doublings), seconds(600));
    return withSyncJitter(base, random);
}

milliseconds syncRetryWait(int attempt, const SyncUniformInt& random) {
    // Attempt 4 waits 16 s and attempt 5 would wait 32 s, cut to 30 s; a negative attempt counts
    // as 0. The random part only adds here.
    const int exponent = std::clamp(attempt, 0, 5);
    const milliseconds base = std::min<milliseconds>(seconds(std::int64_t{1} << exponent), seconds(30));
    return base + milliseconds(random(0, 499));
}

bool isAutoSyncSuspended(const AppSettings& settings, const DateTime& now) {
    if (settings.syncMode == "manual" || settings.syncMode == "offline") {
        return true;
    }
    return settings.syncPausedUntil &&
           now.microsecondsSinceEpoch() < settings.syncPausedUntil->microsecondsSinceEpoch();
}

bool syncsAfterEachSale(const AppSettings& settings) {
    return settings.syncMode == "automatic" || settings.syncMode == "adaptive";
}

bool shouldSkipAutoSync(const SyncSkipInputs& in) {
    // Must come first, so that neither a pause, an open breaker nor a cool-down holds back a
    // user's request.
    if (isUserSyncTrigger(in.trigger)) {
        return false;
    }
    if (isAutoSyncSuspended(in.settings, in.now) || !in.breakerAllowsAuto) {
        return true;
    }
    if (lessThanAgo(in.snapshot.lastFailedSyncAt, in.now, in.failureCooldown)) {
        return true;
    }
    // A live request ignores pending jobs: a success within the last 15 s holds it back even while
    // work waits.
    if (in.trigger == SyncTrigger::live) {
        return lessThanAgo(in.snapshot.lastSuccessfulSyncAt, in.now,
                           freshnessWindow(in.trigger, in.settings));
    }
    // For the other triggers a single pending job is enough to let the request through, however
    // recent the last success.
    return in.snapshot.pendingJobs < 1 &&
           lessThanAgo(in.snapshot.lastSuccessfulSyncAt, in.now, freshnessWindow(in.trigger, in.settings));
}

}  // namespace nelvo
