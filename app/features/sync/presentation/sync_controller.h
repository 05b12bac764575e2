#pragma once

#include "core/lifecycle/app_lifecycle_state.h"
#include "core/logging/nelvo_logger.h"
#include "core/session/app_session.h"
#include "core/sync_status/sync_status_snapshot.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "core/time/one_shot_timer.h"
#include "features/sync/domain/live_sync_snapshot.h"
#include "features/sync/domain/realtime_sync_event.h"
#include "features/sync/domain/sync_auto_rules.h"
#include "features/sync/domain/sync_circuit_breaker.h"
#include "features/sync/domain/sync_realtime_status.h"
#include "settings/domain/app_settings.h"

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What the controller drives and reads, so it can run against fakes.
struct SyncControllerPorts {
    using Unsubscribe = std::function<void()>;

    std::function<QCoro::Task<DateTime>(bool includeHeavyModules, std::string trigger)> runPass;
    std::function<QCoro::Task<SyncStatusSnapshot>()> loadStatus;
    std::function<QCoro::Task<std::optional<LiveSyncSnapshot>>()> getLiveSnapshot;
    std::function<QCoro::Task<std::int64_t>()> recoverStaleLeases;
    // When the earliest sale row waiting to be sent again ("retry_wait") is due; none without one.
    std::function<QCoro::Task<std::optional<DateTime>>()> nextRetryDueAt;
    std::function<QCoro::Task<void>(std::optional<AppSession>)> configureRealtime;
    // The settings once they are loaded.
    std::function<QCoro::Task<AppSettings>()> settings;
    // The signed-in session; none while signed out, loading or failed.
    std::function<std::optional<AppSession>()> currentSession;
    // Revalidates the session with the service; not awaited, its failure is the session's own.
    std::function<void()> refreshPermissions;
    // The service refused the session (401) to a pass or a live poll: its tokens are gone, so the
    // application ends the session (the stored one dropped, the sign-in page with its message).
    // Unsent sales stay in the outbox for the next sign-in.
    std::function<void(std::exception_ptr)> sessionRefused;
    // Lets the other features reload what a successful pass changed.
    std::function<void()> afterSuccessfulPass;
    // After every pass, failed or not, once its status is published; not awaited.
    std::function<void()> afterEveryPass;
    std::function<void(const SyncStatusSnapshot& status, const std::string& lastTrigger)> publish;
    // Readings: online or not. Called once, at bootstrap.
    std::function<Unsubscribe(std::function<void(bool online)>)> watchConnectivity;
    // Called once, when live checking first starts.
    std::function<Unsubscribe(std::function<void(const SyncRealtimeStatusSnapshot&)>,
                              std::function<void(const RealtimeSyncEvent&)>)>
        watchRealtime;
};

struct SyncControllerEnvironment {
    const Clock* clock = &SystemClock::shared();
    OneShotTimerFactory timers = makeQtOneShotTimer;
    // Unseeded by default; tests fix it.
    SyncUniformInt random{};
};

// Decides when sync passes run and publishes the sync status: one pass at a time, requests that
// arrive meanwhile merged into one queued request, automatic passes held back by the user's mode,
// pauses, failures and freshness, timers for launch, periodic and live checks, and the realtime
// hooks. Runs on the event loop; everything started without waiting keeps the controller alive and
// stops at its next step once dispose() was called.
class SyncController final : public std::enable_shared_from_this<SyncController> {
public:
    static constexpr std::chrono::milliseconds kLaunchDelay{4'000};
    static constexpr std::chrono::milliseconds kLivePollInterval{20'000};
    static constexpr std::chrono::milliseconds kRealtimeRebuildSpacing{15'000};
    // A row that is due already when the timer is armed was held back (cool-down, breaker): the
    // next try comes after this, never back to back.
    static constexpr std::chrono::milliseconds kRetryDueFloor{15'000};
    // Times are stored in whole seconds: the timer fires this long after the row's due second.
    static constexpr std::chrono::milliseconds kRetryDueMargin{500};

    SyncController(SyncControllerPorts ports, SyncControllerEnvironment environment = {});
    ~SyncController();

    // Arms the periodic timers and publishes the first snapshot.
    QCoro::Task<void> start();
    // Starts the launch timer, live checks and the connectivity watch; only the first call counts.
    void bootstrap();
    // Completes once the request was skipped, queued or run to its end; a failed pass is reported
    // through the status, never thrown.
    QCoro::Task<void> manualSync(bool includeHeavyModules = true, std::string trigger = "manual");
    void handleLifecycleState(AppLifecycleState state);
    void settingsChanged(const AppSettings& settings);
    void sessionChanged();
    // A sale was committed on this device: the published status counts it at once, and in the
    // "automatic" and "adaptive" modes a light pass is asked for ("checkout"), under the usual
    // queue and skip rules.
    void saleCommitted();
    // Reads the stored status again and publishes it unless a pass is running; for screens that
    // changed the outbox themselves (a requeue).
    QCoro::Task<void> reloadStatus();
    // Cancels every timer and subscription; work under way stops at its next step.
    void dispose();

    const std::optional<SyncStatusSnapshot>& snapshot() const { return snapshot_; }
    const std::optional<std::string>& queuedTrigger() const { return queued_; }
    const std::optional<std::string>& lastTrigger() const { return lastTrigger_; }
    int consecutiveAutoFailures() const { return consecutiveAutoFailures_; }
    bool isBackground() const { return background_; }

private:
    QCoro::Task<void> bootstrapAsync();
    QCoro::Task<std::optional<AppSettings>> settingsNow();
    QCoro::Task<DateTime> runWithRetries(bool includeHeavyModules, std::string trigger, int tries);
    // The stored status; nothing when reading it fails (logged).
    QCoro::Task<std::optional<SyncStatusSnapshot>> readStatus();
    // Publishes the stored status while no pass runs; a failed read keeps the one before.
    QCoro::Task<void> refreshIdleStatus();
    // Publishes the status read after a pass, or the one before it when that read fails.
    QCoro::Task<void> finishPass(std::optional<DateTime> succeededAt, SyncStatusSnapshot previous);
    QCoro::Task<void> recoverStaleLeases();
    QCoro::Task<void> afterSaleCommitted();
    // Arms the timer for the earliest "retry_wait" row, or cancels it without one, in the
    // background, or while automatic passes are suspended.
    QCoro::Task<void> armRetryDue();
    QCoro::Task<void> runRetryDue();
    QCoro::Task<void> waitFor(std::chrono::milliseconds delay);
    SyncStatusSnapshot withControllerFields(SyncStatusSnapshot snapshot);
    void publish(SyncStatusSnapshot snapshot);
    void connectivityChanged(bool online);
    // Passes a 401 on to sessionRefused, once: nothing this session sends can succeed any more.
    void checkSessionRefused(const std::exception_ptr& error);
    void startDetached(QCoro::Task<void> task);

    void scheduleLaunchSync();
    void schedulePeriodicSync();
    void scheduleNormalPeriodicSync();
    void scheduleHeavyPeriodicSync();
    void armPeriodic(OneShotTimer& timer, int minutes, bool heavy);

    void startLiveSync();
    void scheduleLiveSyncPoll();
    QCoro::Task<void> pollLiveSnapshot();
    QCoro::Task<void> reconfigureLiveSyncTransport(std::optional<AppSession> session);
    void handleRealtimeStatus(const SyncRealtimeStatusSnapshot& status);
    void handleRealtimeEvent(const RealtimeSyncEvent& event);
    bool matchesCurrentLiveScope(const RealtimeSyncEvent& event) const;

    SyncControllerPorts ports_;
    const Clock& clock_;
    OneShotTimerFactory timerFactory_;
    SyncUniformInt random_;
    NelvoLogger log_{"SyncController"};
    SyncCircuitBreaker breaker_;

    std::optional<SyncStatusSnapshot> snapshot_;
    std::optional<std::string> lastTrigger_;
    std::optional<std::string> queued_;
    std::optional<AppSettings> settings_;
    std::optional<bool> online_;
    int consecutiveAutoFailures_ = 0;
    bool bootstrapped_ = false;
    bool background_ = false;
    bool disposed_ = false;
    bool sessionRefusalReported_ = false;

    std::string liveScopeKey_;
    std::optional<std::string> lastChangeToken_;
    std::optional<Clock::TimePoint> lastTransportReconfigureAt_;
    bool livePollInFlight_ = false;
    bool realtimeConnected_ = false;
    // The service answered that it offers no realtime channel for this session: asked again only
    // when the session changes, live checking resumes or the connection comes back.
    bool realtimeUnavailable_ = false;
    bool realtimeWatched_ = false;

    std::unique_ptr<OneShotTimer> launchTimer_;
    std::unique_ptr<OneShotTimer> periodicTimer_;
    std::unique_ptr<OneShotTimer> heavyPeriodicTimer_;
    std::unique_ptr<OneShotTimer> livePollTimer_;
    std::unique_ptr<OneShotTimer> retryDueTimer_;
    std::vector<SyncControllerPorts::Unsubscribe> subscriptions_;
};

}  // namespace nelvo
