/*
 * Computes retry waits from an attempt number: exponential growth, then the cap, then a random
 * spread. The wait after a failed request starts from the same computation and can only lengthen
 * it. The random source is passed in, so a fixed function makes the results repeatable.
 */
#include "features/sync/domain/sync_retry_policy.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace nelvo {

namespace {

std::int64_t drawFresh(std::int64_t low, std::int64_t high) {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    return std::uniform_int_distribution<std::int64_t>(low, high)(generator);
}

}  // namespace

SyncRetryPolicy::SyncRetryPolicy() : SyncRetryPolicy(Settings{}, &drawFresh) {}

// An empty function is replaced by drawFresh, since calling an empty std::function would throw.
SyncRetryPolicy::SyncRetryPolicy(Settings settings, UniformInt random)
    : settings_(settings), random_(random ? std::move(random) : UniformInt(&drawFresh)) {}

SyncRetryPolicy::Milliseconds SyncRetryPolicy::delayForAttempt(std::int64_t attempt) const {
    const std::int64_t exponent = std::max<std::int64_t>(attempt - 1, 0);
    const double maxMs = static_cast<double>(settings_.maxDelay.count());
    // Past the cap the power only grows; stopping there keeps huge attempt numbers finite.
    double raw = static_cast<double>(settings_.baseDelay.count());
    // With the default settings, attempts 1 to 4 give 5000, 15000, 45000 and 135000 ms; attempt 5
    // reaches 405000 and is cut to 300000.
    for (std::int64_t i = 0; i < exponent && raw < maxMs; ++i) {
        raw *= settings_.multiplier;
    }
    const double capped = std::min(raw, maxMs);
    const auto spread = static_cast<std::int64_t>(std::llround(capped * settings_.jitterFraction));
    // A spread of 1000 draws 0 to 2000 and shifts it to -1000 to 1000. It is added after the cap,
    // so a 300000 ms wait can become 360000.
    const std::int64_t jitter = spread > 0 ? random_(0, 2 * spread) - spread : 0;
    const std::int64_t delay = std::llround(capped) + jitter;
    return Milliseconds(std::max<std::int64_t>(delay, 0));
}

SyncRetryPolicy::Milliseconds SyncRetryPolicy::delayAfterRequestFailure(
    std::int64_t attempt, std::optional<Milliseconds> retryAfter) const {
    const Milliseconds computed = delayForAttempt(attempt);
    return retryAfter && *retryAfter > computed ? *retryAfter : computed;
}

const SyncRetryPolicy& SyncRetryPolicy::standard() {
    static const SyncRetryPolicy policy;
    return policy;
}

}  // namespace nelvo
