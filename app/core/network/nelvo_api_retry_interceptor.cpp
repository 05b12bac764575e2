#include "core/network/nelvo_api_retry_interceptor.h"

#include "core/errors/network_error_checks.h"
#include "core/network/deleted_later.h"

#include <QCoroTimer>
#include <QTimer>

namespace nelvo {

namespace {
constexpr const char* kRetryAttemptKey = "_nelvo_retry_attempt";
// Set by callers whose request must go once only (a long download the user waits for).
constexpr const char* kNoRetryKey = "_nelvo_no_retry";
}  // namespace

RetryDelay timerRetryDelay() {
    return [](std::chrono::milliseconds wait) -> QCoro::Task<void> {
        // The wait ends inside the timer's timeout signal, and so may the frame that would hold it:
        // the timer goes from the event loop instead.
        const DeletedLater<QTimer> timer(new QTimer);
        timer->setSingleShot(true);
        timer->start(wait);
        co_await timer.get();
    };
}

NelvoApiRetryInterceptor::NelvoApiRetryInterceptor(RetryDelay delay, int maxRetries,
                                                   std::chrono::milliseconds baseDelay)
    : delay_(delay ? std::move(delay) : timerRetryDelay()), maxRetries_(maxRetries), baseDelay_(baseDelay) {}

int NelvoApiRetryInterceptor::retryAttempt(const HttpRequest& request) {
    const auto it = request.extras.find(kRetryAttemptKey);
    return it != request.extras.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool NelvoApiRetryInterceptor::shouldRetry(const HttpRequest& request, const HttpFailure& failure) const {
    return !request.extras.contains(kNoRetryKey) && retryAttempt(request) < maxRetries_ &&
           request.isIdempotent() && isRetryableNetworkError(failure);
}

QCoro::Task<HttpResponse> NelvoApiRetryInterceptor::run(HttpRequest request, Send send) const {
    // Copies, so the loop does not depend on this step outliving the call.
    const RetryDelay delay = delay_;
    const NelvoApiRetryInterceptor policy = *this;
    for (;;) {
        try {
            QCoro::Task<HttpResponse> task = send(request);
            HttpResponse response = co_await std::move(task);
            co_return response;
        } catch (const HttpFailure& f) {
            if (!policy.shouldRetry(request, f)) {
                throw;
            }
        }
        const int attempt = retryAttempt(request);
        request.extras[kRetryAttemptKey] = attempt + 1;
        QCoro::Task<void> waiting = delay(policy.delayForAttempt(attempt));
        co_await std::move(waiting);
    }
}

}  // namespace nelvo
