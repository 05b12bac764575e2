#pragma once

#include <chrono>
#include <exception>
#include <functional>

namespace nelvo {

class ProviderContainer;

// A provider whose build fails with an exception (a refused or unreachable service) is built
// again by the container itself: after 200 ms, each further wait twice the one before but at most
// 6.4 s, at most 10 times; a build, input change or invalidation that succeeds starts the count
// afresh. Programming errors (std::logic_error) and malformed answers (JsonDecodeError) are shown
// at once and never retried, nor is a failure that came from a provider it depends on (that one
// retries itself). Between retries the provider shows its error.
inline constexpr int kProviderMaxRetries = 10;

// The wait before retry `attempt` (0 for the first).
std::chrono::milliseconds providerRetryDelay(int attempt);
bool isRetryableProviderFailure(const std::exception_ptr& failure);

// Runs `retry` after `delay`; the default is a timer of the event loop. Tests give their own clock.
using ProviderRetryScheduler =
    std::function<void(std::chrono::milliseconds delay, std::function<void()> retry)>;
void setProviderRetryScheduler(ProviderContainer& container, ProviderRetryScheduler scheduler);
// Called by the container when it is disposed.
void forgetProviderRetryScheduler(const ProviderContainer& container);

}  // namespace nelvo
