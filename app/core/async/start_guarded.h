#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <string>

namespace nelvo {

namespace detail {
void logDetachedTaskFailure(const char* what, std::exception_ptr error);
}

// Starts a task from UI code without awaiting it. The callbacks run only while `context` still
// exists; a failure goes to `onError`, or is logged when there is none. Nothing escapes into the
// event loop.
template <class T>
void startGuarded(QObject* context, QCoro::Task<T> task, std::function<void(T)> onDone,
                  std::function<void(std::exception_ptr)> onError = {}, const char* what = "task") {
    [](QPointer<QObject> guard, QCoro::Task<T> running, std::function<void(T)> done,
       std::function<void(std::exception_ptr)> failed, const char* label) -> QCoro::Task<> {
        try {
            T value = co_await std::move(running);
            if (guard && done) {
                done(std::move(value));
            }
        } catch (...) {
            if (guard && failed) {
                failed(std::current_exception());
            } else {
                detail::logDetachedTaskFailure(label, std::current_exception());
            }
        }
    }(QPointer<QObject>(context), std::move(task), std::move(onDone), std::move(onError), what);
}

void startGuarded(QObject* context, QCoro::Task<void> task, std::function<void()> onDone = {},
                  std::function<void(std::exception_ptr)> onError = {}, const char* what = "task");

}  // namespace nelvo
