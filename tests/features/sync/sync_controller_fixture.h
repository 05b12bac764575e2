/*
 * Wires a SyncController to in-memory ports, so a test scripts the outcome of passes, polls and
 * settings and then reads what the controller did. A test sets the fields first, calls make() to
 * build and start the controller, and then drives it with requests, captured callbacks and time
 * steps. Passes update the same stored status that the controller loads back, so pending work and
 * success times carry from one pass to the next. The ports hold a pointer to the harness, which
 * therefore has to stay in place and outlive its controller's activity.
 */
#pragma once

#include "features/sync/presentation/sync_controller.h"
#include "fixed_clock.h"
#include "gate.h"
#include "manual_timers.h"
#include "run_task.h"

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo::test {

// The defaults matter to tests that send realtime events: an event for branch "b-1" matches this
// session and one for "b-9" does not.
inline AppSession storeSession(std::string storeId, std::string branchId = "b-1") {
    AppSession session;
    session.token = "token";
    session.scope = "tenant";
    session.tenant = TenantContextSnapshot{.id = "t-1", .code = "acme", .name = "Acme"};
    session.store = WorkspaceContextSnapshot{.id = std::move(storeId), .name = "Main"};
    session.branch = WorkspaceContextSnapshot{.id = std::move(branchId), .name = "Front"};
    return session;
}

// The controller's outside world in memory: passes succeed or fail as scripted and may be held at a
// gate, the stored status follows their outcome, and time moves only when the test says.
struct SyncControllerHarness {
    struct PassCall {
        bool heavy;
        std::string trigger;
    };

    FixedClock clock;
    ManualTimers timers;
    AppSettings settings{};
    SyncStatusSnapshot stored{};
    // The earliest "retry_wait" row; a successful pass sends it.
    std::optional<DateTime> retryDueAt{};
    // Read afresh through the currentSession port. Changing it tells the controller nothing until
    // the test calls sessionChanged().
    std::optional<AppSession> session = storeSession("s-1");

    std::vector<PassCall> passes;
    std::deque<bool> outcomes;  // true succeeds; succeeds once empty
    // The app's store keeps whole seconds while a pass reports its end to the microsecond.
    bool storesWholeSeconds = false;
    std::exception_ptr passError;  // what a failing pass throws; a plain failure when none
    std::exception_ptr liveError;  // thrown by every live poll while set
    int sessionRefusals = 0;
    std::shared_ptr<Gate> hold;
    std::vector<std::pair<SyncStatusSnapshot, std::string>> published;

    std::deque<std::optional<std::string>> liveTokens;  // answers in turn; the last one repeats
    int liveRequests = 0;
    std::vector<std::optional<AppSession>> realtimeConfigurations;
    int permissionRefreshes = 0;
    int successfulPasses = 0;
    int passesEnded = 0;
    // The three handlers below are the ones the controller registers through its watch ports. They
    // are empty before registration and again after unsubscribing, and calling an empty one throws
    // std::bad_function_call.
    std::function<void(bool)> connectivity;
    std::function<void(const SyncRealtimeStatusSnapshot&)> realtimeStatus;
    std::function<void(const RealtimeSyncEvent&)> realtimeEvent;

    std::shared_ptr<SyncController> controller;

    SyncControllerPorts ports() {
        SyncControllerPorts p;
        p.runPass = [this](bool heavy, std::string trigger) -> QCoro::Task<DateTime> {
            passes.push_back({heavy, trigger});
            // The gate is copied into the coroutine because release() empties the field while this
            // pass is still waiting. Passes that start with no gate set run straight through.
            if (auto gate = hold) {
                co_await gate->wait();
            }
            // The outcome is taken after the gate, so a test may still script it while the pass is
            // held. Each try uses up one entry, and an automatic request that fails three times
            // uses three.
            const bool ok = outcomes.empty() || outcomes.front();
            if (!outcomes.empty()) {
                outcomes.pop_front();
            }
            if (!ok) {
                stored.lastFailedSyncAt = DateTime::now(clock);
                if (passError) {
                    std::rethrow_exception(passError);
                }
                throw std::runtime_error("service unavailable");
            }
            stored.pendingJobs = 0;
            const DateTime at = DateTime::now(clock);
            // Integer division drops the milliseconds: a time of 5 250 ms is stored as 5 000 ms,
            // while the value returned below keeps the full precision.
            stored.lastSuccessfulSyncAt =
                storesWholeSeconds
                    ? DateTime::fromMillisecondsSinceEpoch(at.millisecondsSinceEpoch() / 1000 * 1000)
                    : at;
            // Clearing the due time means a successful pass leaves no row for the controller to
            // wake up for.
            retryDueAt.reset();
            co_return DateTime::now(clock);
        };
        p.nextRetryDueAt = [this]() -> QCoro::Task<std::optional<DateTime>> { co_return retryDueAt; };
        p.loadStatus = [this]() -> QCoro::Task<SyncStatusSnapshot> { co_return stored; };
        p.getLiveSnapshot = [this]() -> QCoro::Task<std::optional<LiveSyncSnapshot>> {
            ++liveRequests;
            if (liveError) {
                std::rethrow_exception(liveError);
            }
            // With {"t1", "t2"} the polls answer "t1", "t2", "t2" and so on. An empty list answers
            // with a snapshot that carries no token.
            std::optional<std::string> token = liveTokens.empty() ? std::nullopt : liveTokens.front();
            if (liveTokens.size() > 1) {
                liveTokens.pop_front();
            }
            co_return LiveSyncSnapshot{token};
        };
        p.recoverStaleLeases = []() -> QCoro::Task<std::int64_t> { co_return 0; };
        p.configureRealtime = [this](std::optional<AppSession> s) -> QCoro::Task<void> {
            realtimeConfigurations.push_back(std::move(s));
            co_return;
        };
        p.settings = [this]() -> QCoro::Task<AppSettings> { co_return settings; };
        p.currentSession = [this] { return session; };
        p.refreshPermissions = [this] { ++permissionRefreshes; };
        p.sessionRefused = [this](std::exception_ptr) { ++sessionRefusals; };
        p.afterSuccessfulPass = [this] { ++successfulPasses; };
        p.afterEveryPass = [this] { ++passesEnded; };
        p.publish = [this](const SyncStatusSnapshot& status, const std::string& trigger) {
            published.emplace_back(status, trigger);
        };
        p.watchConnectivity =
            [this](std::function<void(bool)> onReading) -> SyncControllerPorts::Unsubscribe {
            connectivity = std::move(onReading);
            return [this] { connectivity = nullptr; };
        };
        p.watchRealtime = [this](auto onStatus, auto onEvent) -> SyncControllerPorts::Unsubscribe {
            realtimeStatus = std::move(onStatus);
            realtimeEvent = std::move(onEvent);
            // Emptying the handlers makes unsubscribing visible to a test.
            return [this] {
                realtimeStatus = nullptr;
                realtimeEvent = nullptr;
            };
        };
        return p;
    }

    // Jitter and retry spreads drawn at their middle, so waits are the plain durations.
    std::shared_ptr<SyncController> make() {
        // A second call replaces the controller but keeps the stored status, the settings and the
        // recorded passes, so a test can restart on changed data and go on counting.
        controller = std::make_shared<SyncController>(
            ports(), SyncControllerEnvironment{.clock = &clock,
                                               .timers = timers.factory(),
                                               .random = [](std::int64_t low, std::int64_t high) {
                                                   // Gives zero when the range spans it and otherwise
                                                   // the bound nearest to zero: (-6, 6) gives 0 and (2,
                                                   // 5) gives 2.
                                                   return std::clamp<std::int64_t>(0, low, high);
                                               }});
        runTask(controller->start());
        return controller;
    }

    // For requests that can finish without the test doing anything more. One that would wait at
    // the gate or for a retry timer belongs in begin().
    void request(std::string trigger, bool heavy = true) {
        runTask(controller->manualSync(heavy, std::move(trigger)));
    }
    // Starts a request that may stay open at the gate or a retry wait.
    void begin(std::string trigger, bool heavy = true) {
        pending_.push_back(controller->manualSync(heavy, std::move(trigger)));
    }
    void release() {
        // The field is emptied before the gate opens, because opening can resume the held pass and
        // start the queued one at once. That next pass then finds no gate and runs through.
        auto gate = std::move(hold);
        gate->open();
    }
    // Both clocks move: due timers fire along the way.
    void advance(std::chrono::milliseconds by) {
        // The clock takes the whole step before the timers fire, so a callback due after 4 s of a
        // 10 s step reads the time at 10 s. Tests that depend on the time between callbacks must
        // advance in smaller steps.
        clock.advance(by);
        timers.advance(by);
    }
    std::vector<std::string> triggers() const {
        std::vector<std::string> out;
        for (const PassCall& call : passes) {
            out.push_back(call.trigger);
        }
        return out;
    }
    // Needs at least one published status, since back() on an empty vector is undefined.
    const SyncStatusSnapshot& lastPublished() const { return published.back().first; }

    ~SyncControllerHarness() {
        // The destructor body runs before the members are destroyed, so the unsubscribe callbacks
        // still have valid handlers to clear. The pointer is empty when make() was not called.
        if (controller) {
            controller->dispose();
        }
    }

private:
    // Keeps the tasks from begin() until the harness goes, finished or not.
    std::vector<QCoro::Task<void>> pending_;
};

}  // namespace nelvo::test
