/*
 * Counts failures in a row and compares clock readings to move between three states. No timer
 * runs: an open breaker turns halfOpen only when state() is called, as allowsAutoAttempt and
 * recordFailure do. The clock is held by reference and must outlive the breaker.
 */
#include "features/sync/domain/sync_circuit_breaker.h"

namespace nelvo {

std::string_view syncCircuitStateName(SyncCircuitState state) {
    switch (state) {
        case SyncCircuitState::closed:
            return "closed";
        case SyncCircuitState::open:
            return "open";
        case SyncCircuitState::halfOpen:
            return "halfOpen";
    }
    return "closed";
}

SyncCircuitBreaker::SyncCircuitBreaker(const Clock& clock, int failureThreshold,
                                       std::chrono::seconds coolDown)
    : clock_(clock), failureThreshold_(failureThreshold), coolDown_(coolDown) {}

SyncCircuitState SyncCircuitBreaker::state() {
    if (state_ == SyncCircuitState::open && openedAt_ && clock_.now() - *openedAt_ >= coolDown_) {
        state_ = SyncCircuitState::halfOpen;
    }
    return state_;
}

bool SyncCircuitBreaker::allowsAutoAttempt() {
    return state() != SyncCircuitState::open;
}

void SyncCircuitBreaker::recordFailure() {
    ++consecutiveFailures_;
    // With a threshold of 5 the fifth failure in a row opens the breaker, and one failure in
    // halfOpen opens it again. A failure while it is open restarts the cool-down.
    if (state() == SyncCircuitState::halfOpen || consecutiveFailures_ >= failureThreshold_) {
        state_ = SyncCircuitState::open;
        openedAt_ = clock_.now();
    }
}

void SyncCircuitBreaker::recordSuccess() {
    consecutiveFailures_ = 0;
    state_ = SyncCircuitState::closed;
    openedAt_.reset();
}

}  // namespace nelvo
