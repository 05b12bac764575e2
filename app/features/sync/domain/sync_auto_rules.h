#pragma once

#include "core/sync_status/sync_status_snapshot.h"
#include "core/time/date_time.h"
#include "features/sync/domain/sync_trigger.h"
#include "settings/domain/app_settings.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace nelvo {

// A whole number drawn uniformly from [low, high], both included.
using SyncUniformInt = std::function<std::int64_t(std::int64_t low, std::int64_t high)>;

// The duration moved by a uniform amount of up to a fifth either way, never below zero, so that
// many devices do not call the service in step.
std::chrono::milliseconds withSyncJitter(std::chrono::milliseconds duration, const SyncUniformInt& random);

// A timer interval in minutes as armed: never under one minute, so a bad setting cannot make a
// timer fire back to back.
std::chrono::milliseconds syncTimerInterval(int minutes);

// The wait after `consecutiveAutoFailures` failed automatic passes before the next automatic one:
// 30 s doubling per failure up to 600 s, jittered; exactly 30 s with none.
std::chrono::milliseconds syncFailureCooldown(int consecutiveAutoFailures, const SyncUniformInt& random);

// The wait before try `attempt` + 1 of one pass: 2^attempt s (at most 30 s) plus up to 499 ms.
std::chrono::milliseconds syncRetryWait(int attempt, const SyncUniformInt& random);

// Automatic passes are off: mode "manual" or "offline", or a pause that has not ended.
bool isAutoSyncSuspended(const AppSettings& settings, const DateTime& now);
// The modes that sync "on a fixed interval plus important events" send each sale when it is made:
// "automatic" and "adaptive".
bool syncsAfterEachSale(const AppSettings& settings);

struct SyncSkipInputs {
    SyncTrigger trigger = SyncTrigger::unknown;
    SyncStatusSnapshot snapshot{};
    AppSettings settings{};
    bool breakerAllowsAuto = true;
    std::chrono::milliseconds failureCooldown{0};
    DateTime now{};
};

// Whether an automatic request is held back. User requests never are.
bool shouldSkipAutoSync(const SyncSkipInputs& inputs);

}  // namespace nelvo
