#pragma once

#include "core/time/clock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nelvo {

enum class SyncCircuitState { closed, open, halfOpen };

// "closed", "open", "halfOpen": the circuit state the sync status publishes.
std::string_view syncCircuitStateName(SyncCircuitState state);

// Stops automatic sync passes after a run of failed ones and lets one through again after the
// cool-down; that pass decides whether the breaker closes or opens again. Lives in memory only.
class SyncCircuitBreaker {
public:
    explicit SyncCircuitBreaker(const Clock& clock = SystemClock::shared(), int failureThreshold = 5,
                                std::chrono::seconds coolDown = std::chrono::seconds(120));

    // Reading may move an open breaker to halfOpen once the cool-down has passed.
    SyncCircuitState state();
    bool allowsAutoAttempt();
    void recordFailure();
    void recordSuccess();

    int consecutiveFailures() const { return consecutiveFailures_; }

private:
    const Clock& clock_;
    int failureThreshold_;
    std::chrono::seconds coolDown_;
    SyncCircuitState state_ = SyncCircuitState::closed;
    int consecutiveFailures_ = 0;
    std::optional<Clock::TimePoint> openedAt_;
};

}  // namespace nelvo
