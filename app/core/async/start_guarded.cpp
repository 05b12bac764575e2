/*
 * Runs a task that nobody awaits and reports its end through callbacks, which are skipped once the
 * context object is gone.
 */
#include "core/async/start_guarded.h"

#include "core/logging/nelvo_logger.h"

namespace nelvo {

namespace detail {

void logDetachedTaskFailure(const char* what, std::exception_ptr error) {
    static const NelvoLogger logger("App");
    logger.error("task.failed", Json{{"task", what}}, errorText(error));
}

}  // namespace detail

void startGuarded(QObject* context, QCoro::Task<void> task, std::function<void()> onDone,
                  std::function<void(std::exception_ptr)> onError, const char* what) {
    // Everything comes in as a parameter because parameters live in the coroutine frame, while
    // captures would die with this temporary lambda.
    [](QPointer<QObject> guard, QCoro::Task<void> running, std::function<void()> done,
       std::function<void(std::exception_ptr)> failed, const char* label) -> QCoro::Task<> {
        try {
            co_await std::move(running);
            if (guard && done) {
                done();
            }
        } catch (...) {
            // An exception thrown by done also lands here, so both callbacks can run for one task.
            if (guard && failed) {
                failed(std::current_exception());
            } else {
                detail::logDetachedTaskFailure(label, std::current_exception());
            }
        }
    }(QPointer<QObject>(context), std::move(task), std::move(onDone), std::move(onError), what);
}

}  // namespace nelvo
