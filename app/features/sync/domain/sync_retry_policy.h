#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace nelvo {

// The wait before the next delivery attempt of one queued sale: exponential from the base delay,
// capped, with a symmetric random spread so that many devices failing together do not retry in step.
class SyncRetryPolicy {
public:
    using Milliseconds = std::chrono::milliseconds;
    // A whole number drawn uniformly from [low, high], both included.
    using UniformInt = std::function<std::int64_t(std::int64_t low, std::int64_t high)>;

    struct Settings {
        Milliseconds baseDelay{5'000};
        Milliseconds maxDelay{300'000};
        double multiplier = 3.0;
        double jitterFraction = 0.2;
    };

    // Default: the system's settings and a freshly seeded generator for every draw.
    SyncRetryPolicy();
    SyncRetryPolicy(Settings settings, UniformInt random);

    const Settings& settings() const { return settings_; }

    // Attempts count from 1; 0 and below behave as 1.
    Milliseconds delayForAttempt(std::int64_t attempt) const;
    // After a whole request failed: the service's Retry-After wins when it asks for longer.
    Milliseconds delayAfterRequestFailure(std::int64_t attempt, std::optional<Milliseconds> retryAfter) const;

    // The one policy the sync engine uses.
    static const SyncRetryPolicy& standard();

private:
    Settings settings_;
    UniformInt random_;
};

}  // namespace nelvo
