#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace nelvo::test {

// Runs a coroutine to completion on the test's event loop and returns its value; an exception
// thrown by the task is rethrown here. (QCoro 0.8's waitFor alone never returns when the task
// throws: the exception skips its loop.quit().)
template <class T>
T runTask(QCoro::Task<T>&& task) {
    std::optional<T> value;
    std::exception_ptr error;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(run());
    if (error) {
        std::rethrow_exception(error);
    }
    return std::move(*value);
}

inline void runTask(QCoro::Task<void>&& task) {
    std::exception_ptr error;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(run());
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace nelvo::test
