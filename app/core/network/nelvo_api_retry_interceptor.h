#pragma once

#include "core/network/http_failure.h"
#include "core/network/http_request.h"

#include <QCoroTask>

#include <chrono>
#include <functional>

namespace nelvo {

// Waits a while without blocking the event loop; tests give one that records the waits.
using RetryDelay = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;
RetryDelay timerRetryDelay();

// Sends reads (GET, HEAD, OPTIONS) again after network failures and answers of 500 or more: at
// most `maxRetries` times, waiting base x (attempt + 1) before each. Writes are never repeated.
// The retry count travels in the request's extras as "_nelvo_retry_attempt".
class NelvoApiRetryInterceptor {
public:
    using Send = std::function<QCoro::Task<HttpResponse>(HttpRequest)>;

    NelvoApiRetryInterceptor(RetryDelay delay, int maxRetries = 2,
                             std::chrono::milliseconds baseDelay = std::chrono::milliseconds(400));

    // Sends through `send` (the whole client below this step) and retries as above; the caller
    // sees the last failure.
    QCoro::Task<HttpResponse> run(HttpRequest request, Send send) const;

    bool shouldRetry(const HttpRequest& request, const HttpFailure& failure) const;
    std::chrono::milliseconds delayForAttempt(int attempt) const { return baseDelay_ * (attempt + 1); }

    static int retryAttempt(const HttpRequest& request);

private:
    RetryDelay delay_;
    int maxRetries_;
    std::chrono::milliseconds baseDelay_;
};

}  // namespace nelvo
