/*
 * Decides when a sync pass runs and publishes the status snapshot that goes with it. Timers, live
 * checks, realtime events, reconnects, sales and direct requests meet in manualSync(), which
 * queues, skips or runs a pass through the ports. start() loads settings and status, bootstrap()
 * adds the launch pass and the live checks, and dispose() stops the timers and subscriptions.
 * Detached coroutines hold a shared pointer to the controller, timers and subscriptions a weak
 * one, so a shared_ptr must own it. Other calls can run during a wait, which is why state is
 * checked again afterwards.
 */
#include "features/sync/presentation/sync_controller.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "features/sync/domain/realtime_scope_key.h"
#include "features/sync/domain/sync_trigger.h"

#include <coroutine>
#include <exception>
#include <random>
#include <utility>

namespace nelvo {

namespace {

using std::chrono::milliseconds;

// Seeds one engine per call from std::random_device. The engine sits behind a shared_ptr so that
// copies of the returned function draw from one sequence instead of repeating each other's
// numbers. Both bounds are included and low must not exceed high: (1, 3) gives 1, 2 or 3.
SyncUniformInt unseededUniform() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(*engine);
    };
}

// Resumes the awaiting coroutine when the timer fires.
struct TimerAwaiter {
    // Only a reference, so the timer has to outlive the wait; waitFor() keeps it in its own
    // coroutine frame.
    OneShotTimer& timer;
    milliseconds delay;
    bool await_ready() const noexcept { return false; }
    // The coroutine continues inside the timer's callback and nothing else resumes it, so a timer
    // that never fires leaves it suspended.
    void await_suspend(std::coroutine_handle<> waiter) {
        timer.start(delay, [waiter] { waiter.resume(); });
    }
    void await_resume() const noexcept {}
};

// An event without a resource counts as an empty name and matches none of the three.
bool revalidatesSession(const RealtimeSyncEvent& event) {
    const std::string resource = event.resource.value_or(std::string());
    return resource == "staff" || resource == "roles" || resource == "permissions";
}

Json triggerData(const std::string& trigger) {
    return Json{{"trigger", trigger}};
}

// Only an API exception with status 401 counts. Other errors give false, which leaves them open to
// another try in runWithRetries().
bool refusesSession(const std::exception_ptr& error) {
    const std::optional<NelvoApiException> api = asNelvoApiException(error);
    return api && api->statusCode() == 401;
}

}  // namespace

// The clock must not be null and the timer factory must be callable, as both are used right here.
// Members are initialised in the order of their declaration, so clock_ has to be declared before
// breaker_ and timerFactory_ before the five timers.
SyncController::SyncController(SyncControllerPorts ports, SyncControllerEnvironment environment)
    : ports_(std::move(ports)),
      clock_(*environment.clock),
      timerFactory_(std::move(environment.timers)),
      random_(environment.random ? std::move(environment.random) : unseededUniform()),
      breaker_(clock_),
      launchTimer_(timerFactory_()),
      periodicTimer_(timerFactory_()),
      heavyPeriodicTimer_(timerFactory_()),
      livePollTimer_(timerFactory_()),
      retryDueTimer_(timerFactory_()) {}

SyncController::~SyncController() {
    dispose();
}

// Can be called more than once; the destructor calls it again. The flag is set first, so callbacks
// and coroutines that still come through find the controller closed.
void SyncController::dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    launchTimer_->cancel();
    periodicTimer_->cancel();
    heavyPeriodicTimer_->cancel();
    livePollTimer_->cancel();
    retryDueTimer_->cancel();
    // Moved out before the loop, so an unsubscribe function that calls back into the controller
    // cannot disturb the list being walked.
    auto subscriptions = std::move(subscriptions_);
    for (auto& unsubscribe : subscriptions) {
        if (unsubscribe) {
            unsubscribe();
        }
    }
}

// A QCoro task starts running when it is created, so the coroutine has already reached its first
// wait, or its end, when it arrives here. Callers must therefore set the state it reads before
// they create it.
void SyncController::startDetached(QCoro::Task<void> task) {
    startGuarded(nullptr, std::move(task), {}, {}, "SyncController");
}

// Settings come first because the periodic timers depend on them; if they cannot be read, the
// timers are set from default settings.
QCoro::Task<void> SyncController::start() {
    auto self = shared_from_this();
    AppSettings settings;
    try {
        QCoro::Task<AppSettings> reading = ports_.settings();
        settings = co_await std::move(reading);
    } catch (...) {
        log_.warning("settings_read_failed", nullptr, errorText(std::current_exception()));
    }
    if (disposed_) {
        co_return;
    }
    settings_ = settings;
    // Recorded so that a later sessionChanged() with the same scope is recognised as no change.
    liveScopeKey_ = realtimeScopeKey(ports_.currentSession());
    schedulePeriodicSync();
    QCoro::Task<SyncStatusSnapshot> loading = ports_.loadStatus();
    SyncStatusSnapshot first = co_await std::move(loading);
    // A pass that began meanwhile has published a newer state.
    if (!disposed_ && !snapshot_) {
        publish(withControllerFields(std::move(first)));
    }
    co_await armRetryDue();
}

// Both periodic countdowns start afresh with the new intervals. The retry time is read again
// because the new settings may suspend automatic syncing or allow it once more.
void SyncController::settingsChanged(const AppSettings& settings) {
    if (disposed_) {
        return;
    }
    settings_ = settings;
    schedulePeriodicSync();
    startDetached(armRetryDue());
}

// Uses the settings already held and asks the port only while there are none. A value read here is
// returned but not kept, and a failed read gives nullopt, so callers can tell it from default
// settings.
QCoro::Task<std::optional<AppSettings>> SyncController::settingsNow() {
    if (settings_) {
        // A copy: QCoro's task takes an lvalue it is handed through a forwarding overload and moves
        // from it, which would leave the kept settings with empty texts (the sync mode) after the
        // first read.
        co_return std::optional<AppSettings>(settings_);
    }
    try {
        QCoro::Task<AppSettings> reading = ports_.settings();
        AppSettings settings = co_await std::move(reading);
        co_return settings;
    } catch (...) {
        log_.warning("settings_read_failed", nullptr, errorText(std::current_exception()));
        co_return std::nullopt;
    }
}

// Replaces these two fields whatever the incoming snapshot says. Until the first connectivity
// report online_ is empty and the device counts as online.
SyncStatusSnapshot SyncController::withControllerFields(SyncStatusSnapshot snapshot) {
    snapshot.circuitBreakerState = std::string(syncCircuitStateName(breaker_.state()));
    snapshot.isOnline = online_.value_or(true);
    return snapshot;
}

void SyncController::publish(SyncStatusSnapshot snapshot) {
    // Stored before the port is called, so a listener that calls back into the controller meets
    // the new state. The trigger handed over is empty until a pass has started.
    snapshot_ = snapshot;
    if (ports_.publish) {
        ports_.publish(snapshot, lastTrigger_.value_or(std::string()));
    }
}

// ---------------------------------------------------------------- passes

QCoro::Task<void> SyncController::manualSync(bool includeHeavyModules, std::string trigger) {
    auto self = shared_from_this();
    if (disposed_) {
        co_return;
    }
    const SyncTrigger kind = parseSyncTrigger(trigger);
    // Requests made during a pass shrink to one follow-up: the new trigger is folded into the one
    // already queued, so three requests still lead to a single queued trigger.
    if (snapshot_.value_or(SyncStatusSnapshot{}).isSyncing) {
        queued_ = coalesceQueuedSyncTrigger(queued_, trigger);
        log_.debug("sync_queued", Json{{"trigger", trigger}, {"coalescedInto", *queued_}});
        co_return;
    }
    // Requests by the user skip this whole block: no cooldown, breaker or suspension check holds
    // them back.
    if (!isUserSyncTrigger(kind)) {
        std::optional<AppSettings> settings = settings_;
        if (!settings) {
            settings = co_await settingsNow();
        }
        // The status of the last pass does not know of sales made since; without them a fresh
        // success would hold back the pass that should carry them (a reconnect after an offline
        // sale).
        if (snapshot_.value_or(SyncStatusSnapshot{}).pendingJobs < 1) {
            co_await refreshIdleStatus();
        }
        if (disposed_) {
            co_return;
        }
        // Another request may have started a pass during the waits.
        if (snapshot_.value_or(SyncStatusSnapshot{}).isSyncing) {
            queued_ = coalesceQueuedSyncTrigger(queued_, trigger);
            log_.debug("sync_queued", Json{{"trigger", trigger}, {"coalescedInto", *queued_}});
            co_return;
        }
        // If the settings could not be read, the skip rules are not consulted and the pass goes
        // ahead.
        if (settings) {
            const SyncSkipInputs inputs{
                .trigger = kind,
                .snapshot = snapshot_.value_or(SyncStatusSnapshot{}),
                .settings = *settings,
                .breakerAllowsAuto = breaker_.allowsAutoAttempt(),
                .failureCooldown = syncFailureCooldown(consecutiveAutoFailures_, random_),
                .now = DateTime::now(clock_)};
            if (shouldSkipAutoSync(inputs)) {
                log_.debug("sync_skipped", triggerData(trigger));
                co_return;
            }
        }
    }

    // There is no wait between the last isSyncing check and the publish below that sets it. A wait
    // added in between would let two requests both start a pass.
    const SyncStatusSnapshot previous = snapshot_.value_or(SyncStatusSnapshot{});
    lastTrigger_ = trigger;
    publish(withControllerFields(previous.copyWith({.isSyncing = true})));
    log_.info("sync_started", triggerData(trigger));
    const auto startedAt = clock_.now();

    std::optional<DateTime> succeededAt;
    std::exception_ptr failure;
    try {
        QCoro::Task<DateTime> running = runWithRetries(includeHeavyModules, trigger, syncTriesPerPass(kind));
        succeededAt = co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (disposed_) {
        co_return;
    }
    const bool automatic = !isUserSyncTrigger(kind);
    // Any success clears the failure count, but only automatic passes add to it. With 2 counted, a
    // failed user pass leaves 2, a failed automatic one makes 3 and a success gives 0.
    if (succeededAt) {
        consecutiveAutoFailures_ = 0;
        breaker_.recordSuccess();
        // isSyncing is still set at this point, so a sync requested from this callback is queued
        // and runs after the pass is finished.
        if (ports_.afterSuccessfulPass) {
            ports_.afterSuccessfulPass();
        }
    } else if (automatic) {
        consecutiveAutoFailures_ += 1;
        breaker_.recordFailure();
    }
    // Comes after the breaker was updated, because the snapshot published in there carries the
    // breaker's state.
    co_await finishPass(succeededAt, previous);
    if (disposed_) {
        co_return;
    }
    if (ports_.afterEveryPass) {
        ports_.afterEveryPass();
    }
    if (succeededAt) {
        const auto elapsed = std::chrono::duration_cast<milliseconds>(clock_.now() - startedAt);
        log_.info("sync_succeeded", Json{{"trigger", trigger}, {"durationMs", elapsed.count()}});
    } else {
        log_.warning("sync_failed",
                     Json{{"trigger", trigger}, {"consecutiveAutoFailures", consecutiveAutoFailures_}},
                     errorText(failure));
        checkSessionRefused(failure);
    }
    // The queue keeps a trigger but not whether heavy modules were wanted, so the follow-up
    // includes them. It is emptied before the new pass starts, since that pass runs at once up to
    // its first wait and may see new requests queued.
    if (queued_) {
        std::string next = std::move(*queued_);
        queued_.reset();
        startDetached(manualSync(true, std::move(next)));
    }
}

// A failed read is logged and turned into nullopt, so that it cannot hide how the pass itself
// ended.
QCoro::Task<std::optional<SyncStatusSnapshot>> SyncController::readStatus() {
    try {
        QCoro::Task<SyncStatusSnapshot> loading = ports_.loadStatus();
        SyncStatusSnapshot status = co_await std::move(loading);
        co_return status;
    } catch (...) {
        log_.warning("status_read_failed", nullptr, errorText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> SyncController::refreshIdleStatus() {
    std::optional<SyncStatusSnapshot> fresh = co_await readStatus();
    // Checked after the read: a pass that began meanwhile has published its own state, which an
    // idle snapshot must not overwrite.
    if (fresh && !disposed_ && !snapshot_.value_or(SyncStatusSnapshot{}).isSyncing) {
        fresh->isSyncing = false;
        publish(withControllerFields(std::move(*fresh)));
    }
}

QCoro::Task<void> SyncController::finishPass(std::optional<DateTime> succeededAt,
                                             SyncStatusSnapshot previous) {
    std::optional<SyncStatusSnapshot> fresh = co_await readStatus();
    if (disposed_) {
        co_return;
    }
    // Without a fresh read the snapshot from before the pass is shown again, so its counts may lag
    // until the next successful read.
    SyncStatusSnapshot next = fresh ? *fresh : previous.copyWith({.isSyncing = false});
    next.isSyncing = false;
    if (succeededAt) {
        next.lastSuccessfulSyncAt = *succeededAt;
    } else {
        // A failed pass records no success. The store keeps whole seconds while the last success
        // shown came from a pass to the microsecond, so its read-back would look like a new one.
        next.lastSuccessfulSyncAt = previous.lastSuccessfulSyncAt;
    }
    publish(withControllerFields(std::move(next)));
    co_await armRetryDue();
}

// Returns the time of the first try that succeeds, or throws the error of the last one. With tries
// at 3, failures 1 and 2 are followed by a wait and failure 3 is thrown; with 1 there is no wait
// at all.
QCoro::Task<DateTime> SyncController::runWithRetries(bool includeHeavyModules, std::string trigger,
                                                     int tries) {
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            QCoro::Task<DateTime> pass = ports_.runPass(includeHeavyModules, trigger);
            DateTime at = co_await std::move(pass);
            co_return at;
        } catch (...) {
            // Carried out of the handler because co_await is not allowed inside a catch block.
            failure = std::current_exception();
        }
        // A refused session stays refused: trying again only asks the service to refuse it again.
        if (attempt >= tries || disposed_ || refusesSession(failure)) {
            std::rethrow_exception(failure);
        }
        co_await waitFor(syncRetryWait(attempt, random_));
        if (disposed_) {
            std::rethrow_exception(failure);
        }
    }
}

// Uses a timer of its own, which dispose() does not cancel. The wait runs to its end even after
// that, so the caller has to check disposed_ when it returns.
QCoro::Task<void> SyncController::waitFor(milliseconds delay) {
    std::unique_ptr<OneShotTimer> timer = timerFactory_();
    co_await TimerAwaiter{*timer, delay};
}

// ---------------------------------------------------------------- bootstrap and lifecycle

void SyncController::bootstrap() {
    // Runs once; later calls do nothing. Lease recovery and the rest of the bootstrap go side by
    // side, so a failed recovery does not hold back the live checks.
    if (bootstrapped_ || disposed_) {
        return;
    }
    bootstrapped_ = true;
    startDetached(recoverStaleLeases());
    startDetached(bootstrapAsync());
}

QCoro::Task<void> SyncController::recoverStaleLeases() {
    auto self = shared_from_this();
    try {
        QCoro::Task<std::int64_t> recovering = ports_.recoverStaleLeases();
        const std::int64_t count = co_await std::move(recovering);
        if (count > 0) {
            log_.info("stale_leases_recovered", Json{{"count", count}});
        }
    } catch (...) {
        log_.warning("stale_lease_recovery_failed", nullptr, errorText(std::current_exception()));
    }
}

QCoro::Task<void> SyncController::bootstrapAsync() {
    auto self = shared_from_this();
    std::optional<AppSettings> settings = co_await settingsNow();
    if (disposed_) {
        co_return;
    }
    if (settings) {
        settings_ = settings;
    }
    // Follows the settings read, as the launch pass depends on syncOnLaunch.
    scheduleLaunchSync();
    startLiveSync();
    if (ports_.watchConnectivity) {
        // The controller owns the subscription, so a shared pointer in the callback would form a
        // cycle and keep the controller from being destroyed.
        std::weak_ptr<SyncController> weak = weak_from_this();
        subscriptions_.push_back(ports_.watchConnectivity([weak](bool online) {
            if (auto controller = weak.lock()) {
                controller->connectivityChanged(online);
            }
        }));
    }
}

void SyncController::connectivityChanged(bool online) {
    if (disposed_) {
        return;
    }
    const std::optional<bool> before = online_;
    online_ = online;
    // Repeated reports of the same state end here, so they cause neither a publication nor a pass.
    if (before == online) {
        return;
    }
    // The indicator shows the connection at once, not only after the next pass.
    if (snapshot_ && !snapshot_->isSyncing) {
        publish(withControllerFields(*snapshot_));
    }
    // Only a change from offline to online goes further. The first report has nothing to compare
    // with and a change to offline has nothing to start; both have just updated the indicator.
    if (!before.has_value() || *before || !online) {
        return;
    }
    // Back online: the realtime channel is asked for again, whatever the service answered before.
    if (bootstrapped_ && !background_ && !realtimeConnected_) {
        // Noted before the reconfiguration, so that a live check soon after does not ask for
        // another one.
        lastTransportReconfigureAt_ = clock_.now();
        startDetached(reconfigureLiveSyncTransport(ports_.currentSession()));
    }
    if (settings_.value_or(AppSettings{}).syncOnReconnect) {
        startDetached(manualSync(true, "reconnect"));
    }
}

void SyncController::handleLifecycleState(AppLifecycleState state) {
    if (disposed_) {
        return;
    }
    // Other lifecycle states count as foreground. The flag is set before any work below, since
    // arming the timers and polling both test it.
    const bool background = state == AppLifecycleState::paused || state == AppLifecycleState::detached;
    if (background == background_) {
        return;
    }
    background_ = background;
    const Json data{{"state", std::string(lifecycleStateName(state))}};
    if (background) {
        log_.info("background_work_paused", data);
        periodicTimer_->cancel();
        heavyPeriodicTimer_->cancel();
        livePollTimer_->cancel();
        retryDueTimer_->cancel();
        startDetached(reconfigureLiveSyncTransport(std::nullopt));
        return;
    }
    // Before bootstrap() there is no live work to take up again.
    if (!bootstrapped_) {
        return;
    }
    log_.info("background_work_resumed", data);
    schedulePeriodicSync();
    startDetached(armRetryDue());
    startLiveSync();
    if (ports_.refreshPermissions) {
        ports_.refreshPermissions();
    }
}

// ---------------------------------------------------------------- timers

void SyncController::scheduleLaunchSync() {
    // Cancelling first means a repeated call restarts the delay and leaves one launch pass at
    // most.
    launchTimer_->cancel();
    if (!settings_.value_or(AppSettings{}).syncOnLaunch) {
        return;
    }
    std::weak_ptr<SyncController> weak = weak_from_this();
    launchTimer_->start(kLaunchDelay, [weak] {
        if (auto controller = weak.lock(); controller && !controller->disposed_) {
            controller->startDetached(controller->manualSync(true, "launch"));
        }
    });
}

void SyncController::schedulePeriodicSync() {
    scheduleNormalPeriodicSync();
    scheduleHeavyPeriodicSync();
}

void SyncController::scheduleNormalPeriodicSync() {
    armPeriodic(*periodicTimer_, settings_.value_or(AppSettings{}).syncIntervalMinutes, false);
}

void SyncController::scheduleHeavyPeriodicSync() {
    armPeriodic(*heavyPeriodicTimer_, settings_.value_or(AppSettings{}).syncHeavyIntervalMinutes, true);
}

// Also serves to switch a timer off: it is cancelled first and stays so when syncPeriodically is
// off, the app is in the background or the controller is disposed.
void SyncController::armPeriodic(OneShotTimer& timer, int minutes, bool heavy) {
    timer.cancel();
    if (disposed_ || background_ || !settings_.value_or(AppSettings{}).syncPeriodically) {
        return;
    }
    std::weak_ptr<SyncController> weak = weak_from_this();
    // The timer fires once, so each round is armed anew with the settings of that moment and a new
    // jitter. It does not wait for the pass to end; if a pass is still running at the next tick,
    // manualSync() queues the request.
    timer.start(withSyncJitter(syncTimerInterval(minutes), random_), [weak, heavy] {
        auto controller = weak.lock();
        if (!controller || controller->disposed_) {
            return;
        }
        controller->startDetached(controller->manualSync(heavy, heavy ? "scheduledHeavy" : "scheduled"));
        if (heavy) {
            controller->scheduleHeavyPeriodicSync();
        } else {
            controller->scheduleNormalPeriodicSync();
        }
    });
}

// ---------------------------------------------------------------- live checks

void SyncController::startLiveSync() {
    if (disposed_) {
        return;
    }
    // startLiveSync() runs again each time the app returns to the foreground; the flag keeps it
    // from subscribing twice and handling each event twice.
    if (!realtimeWatched_ && ports_.watchRealtime) {
        realtimeWatched_ = true;
        std::weak_ptr<SyncController> weak = weak_from_this();
        subscriptions_.push_back(ports_.watchRealtime(
            [weak](const SyncRealtimeStatusSnapshot& status) {
                if (auto controller = weak.lock()) {
                    controller->handleRealtimeStatus(status);
                }
            },
            [weak](const RealtimeSyncEvent& event) {
                if (auto controller = weak.lock()) {
                    controller->handleRealtimeEvent(event);
                }
            }));
    }
    // The live check that follows finds this reconfiguration and asks nothing more.
    lastTransportReconfigureAt_ = clock_.now();
    startDetached(reconfigureLiveSyncTransport(ports_.currentSession()));
    startDetached(pollLiveSnapshot());
    scheduleLiveSyncPoll();
}

void SyncController::scheduleLiveSyncPoll() {
    livePollTimer_->cancel();
    if (disposed_ || background_) {
        return;
    }
    std::weak_ptr<SyncController> weak = weak_from_this();
    livePollTimer_->start(withSyncJitter(kLivePollInterval, random_), [weak] {
        auto controller = weak.lock();
        if (!controller || controller->disposed_) {
            return;
        }
        // The next poll is armed whatever becomes of this one, so a failed or skipped check does
        // not end the polling.
        controller->startDetached(controller->pollLiveSnapshot());
        controller->scheduleLiveSyncPoll();
    });
}

QCoro::Task<void> SyncController::reconfigureLiveSyncTransport(std::optional<AppSession> session) {
    auto self = shared_from_this();
    if (!ports_.configureRealtime) {
        co_return;
    }
    // Errors stop here, so a live check that awaits this still goes on to ask for its snapshot.
    try {
        QCoro::Task<void> configuring = ports_.configureRealtime(std::move(session));
        co_await std::move(configuring);
    } catch (...) {
        log_.warning("realtime_transport_configure_failed", nullptr, errorText(std::current_exception()));
    }
}

QCoro::Task<void> SyncController::pollLiveSnapshot() {
    auto self = shared_from_this();
    // Polling stands in for the realtime channel, so it rests while that is connected. It also
    // allows one request at a time and stops while automatic syncing is suspended.
    if (livePollInFlight_ || disposed_ || background_ || realtimeConnected_ ||
        (settings_ && isAutoSyncSuspended(*settings_, DateTime::now(clock_)))) {
        co_return;
    }
    const std::optional<AppSession> session = ports_.currentSession();
    const std::string key = realtimeScopeKey(session);
    // An empty key means there is no scope to watch. The token is dropped so that the next scope
    // starts without one from before.
    if (key.empty()) {
        liveScopeKey_ = key;
        lastChangeToken_.reset();
        co_return;
    }
    liveScopeKey_ = key;
    livePollInFlight_ = true;
    try {
        // Tries to rebuild the channel, but not when it was reported unavailable and not within
        // kRealtimeRebuildSpacing of the last attempt.
        if (!realtimeConnected_ && !realtimeUnavailable_ &&
            (!lastTransportReconfigureAt_ ||
             clock_.now() - *lastTransportReconfigureAt_ >= kRealtimeRebuildSpacing)) {
            lastTransportReconfigureAt_ = clock_.now();
            QCoro::Task<void> reconnecting = reconfigureLiveSyncTransport(session);
            co_await std::move(reconnecting);
        }
        QCoro::Task<std::optional<LiveSyncSnapshot>> asking = ports_.getLiveSnapshot();
        const std::optional<LiveSyncSnapshot> live = co_await std::move(asking);
        const std::optional<std::string> token = live ? live->changeToken : std::nullopt;
        // An answer for a scope that was left during the request is dropped. The first token only
        // sets the baseline: "a" is stored, a second "a" does nothing, and "b" is stored and
        // starts a pass.
        if (!disposed_ && liveScopeKey_ == key && token) {
            if (!lastChangeToken_) {
                lastChangeToken_ = token;
            } else if (*lastChangeToken_ != *token) {
                lastChangeToken_ = token;
                startDetached(manualSync(true, "live"));
            }
        }
    } catch (...) {
        log_.warning("live_poll_failed", nullptr, errorText(std::current_exception()));
        checkSessionRefused(std::current_exception());
    }
    // Reached after a failure as well, since the handler above does not throw on; a flag left set
    // would block later polls.
    livePollInFlight_ = false;
}

void SyncController::handleRealtimeStatus(const SyncRealtimeStatusSnapshot& status) {
    if (disposed_) {
        return;
    }
    // Connected pauses the polling, unavailable only the attempts to rebuild the channel. Any
    // state other than connected starts a check at once in the foreground, without waiting for the
    // next poll.
    realtimeConnected_ = status.status == SyncRealtimeConnectionStatus::connected;
    realtimeUnavailable_ = status.status == SyncRealtimeConnectionStatus::unavailable;
    if (!realtimeConnected_ && !background_) {
        startDetached(pollLiveSnapshot());
    }
}

void SyncController::handleRealtimeEvent(const RealtimeSyncEvent& event) {
    if (disposed_ || background_) {
        return;
    }
    // Comes before the scope check, so a change of staff, roles or permissions refreshes them even
    // when the event is for another store or branch.
    if (revalidatesSession(event) && ports_.refreshPermissions) {
        ports_.refreshPermissions();
    }
    if (matchesCurrentLiveScope(event)) {
        startDetached(manualSync(true, "live"));
    }
}

// Without a store in the session nothing matches. A store or branch missing from the event matches
// any, and so does an empty branch on either side. For store s1 and branch b1, an event for s1
// alone passes, while s1 with b2 and anything for s2 do not.
bool SyncController::matchesCurrentLiveScope(const RealtimeSyncEvent& event) const {
    const std::optional<AppSession> session = ports_.currentSession();
    const std::string storeId = session && session->store ? session->store->id : std::string();
    const std::string branchId = session && session->branch ? session->branch->id : std::string();
    if (storeId.empty()) {
        return false;
    }
    if (event.storeId && *event.storeId != storeId) {
        return false;
    }
    return !(event.branchId && !event.branchId->empty() && !branchId.empty() && *event.branchId != branchId);
}

void SyncController::checkSessionRefused(const std::exception_ptr& error) {
    if (disposed_ || sessionRefusalReported_ || !refusesSession(error)) {
        return;
    }
    // Set before the port is called, so the refusal is reported once even if several passes and
    // polls fail with 401.
    sessionRefusalReported_ = true;
    log_.warning("session_refused", nullptr, errorText(error));
    if (ports_.sessionRefused) {
        ports_.sessionRefused(error);
    }
}

void SyncController::saleCommitted() {
    if (!disposed_) {
        startDetached(afterSaleCommitted());
    }
}

QCoro::Task<void> SyncController::afterSaleCommitted() {
    auto self = shared_from_this();
    // The indicator and the sync centre count the outbox as it stands, not as the last pass left it.
    co_await refreshIdleStatus();
    const std::optional<AppSettings> settings = co_await settingsNow();
    // The count is refreshed for each sale, but a pass follows only if the settings ask for one
    // after each sale; unreadable settings count as no.
    if (disposed_ || !settings || !syncsAfterEachSale(*settings)) {
        co_return;
    }
    co_await manualSync(false, "checkout");
}

QCoro::Task<void> SyncController::armRetryDue() {
    // Reads when the next failed item may be tried again and sets one timer for that time. A
    // failed read counts as nothing due.
    auto self = shared_from_this();
    if (disposed_ || !ports_.nextRetryDueAt) {
        co_return;
    }
    std::optional<DateTime> due;
    try {
        QCoro::Task<std::optional<DateTime>> reading = ports_.nextRetryDueAt();
        due = co_await std::move(reading);
    } catch (...) {
        log_.warning("retry_due_read_failed", nullptr, errorText(std::current_exception()));
    }
    const DateTime now = DateTime::now(clock_);
    // Checked after the read, as the app may have gone to the background or been closed meanwhile.
    // Cancelling removes a time that was armed earlier and no longer holds.
    if (disposed_ || background_ || !due || (settings_ && isAutoSyncSuspended(*settings_, now))) {
        retryDueTimer_->cancel();
        co_return;
    }
    // Whole milliseconds, rounded towards zero. A retry due in 2,500,000 microseconds waits 2,500
    // ms plus the margin; one that is overdue, or due in less than a millisecond, waits
    // kRetryDueFloor.
    const auto untilDue = milliseconds((due->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / 1000);
    const milliseconds delay = untilDue > milliseconds(0) ? untilDue + kRetryDueMargin : kRetryDueFloor;
    std::weak_ptr<SyncController> weak = weak_from_this();
    retryDueTimer_->cancel();
    retryDueTimer_->start(delay, [weak] {
        if (auto controller = weak.lock(); controller && !controller->disposed_) {
            controller->startDetached(controller->runRetryDue());
        }
    });
}

QCoro::Task<void> SyncController::runRetryDue() {
    auto self = shared_from_this();
    co_await manualSync(false, "retryDue");
    // A held-back or queued request ran no pass of its own to arm the next time.
    co_await armRetryDue();
}

QCoro::Task<void> SyncController::reloadStatus() {
    auto self = shared_from_this();
    if (!disposed_) {
        co_await refreshIdleStatus();
    }
}

void SyncController::sessionChanged() {
    if (disposed_) {
        return;
    }
    const std::optional<AppSession> session = ports_.currentSession();
    const std::string key = realtimeScopeKey(session);
    // A session that changed without moving to another scope keeps its channel and its token.
    if (key == liveScopeKey_) {
        return;
    }
    liveScopeKey_ = key;
    // The old token belongs to the scope just left; compared with the new scope's first token it
    // would start a needless pass.
    lastChangeToken_.reset();
    lastTransportReconfigureAt_.reset();
    // Otherwise only the new scope is noted, and startLiveSync() picks up the session when live
    // work begins or resumes.
    if (bootstrapped_ && !background_) {
        lastTransportReconfigureAt_ = clock_.now();
        startDetached(reconfigureLiveSyncTransport(session));
        startDetached(pollLiveSnapshot());
    }
}

}  // namespace nelvo
