#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace nelvo::test {

namespace detail {

// QCoro 0.8's waitFor never leaves its event loop when the awaited task throws, so the failure is
// caught here and handed back as a value.
template <class T>
QCoro::Task<std::pair<std::optional<T>, std::exception_ptr>> capture(QCoro::Task<T> task) {
    try {
        co_return std::pair<std::optional<T>, std::exception_ptr>{co_await std::move(task), nullptr};
    } catch (...) {
        co_return std::pair<std::optional<T>, std::exception_ptr>{std::nullopt, std::current_exception()};
    }
}

// QCoro keeps a task's result and its failure in one variant, so an exception_ptr result needs a
// wrapper of its own.
struct Failure {
    std::exception_ptr error;
};

inline QCoro::Task<Failure> captureVoid(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        co_return Failure{std::current_exception()};
    }
    co_return Failure{};
}

}  // namespace detail

// Runs a coroutine to completion on the test's event loop and returns its value; an exception
// thrown by the task is rethrown here.
template <class T>
T runTask(QCoro::Task<T>&& task) {
    auto [value, error] = QCoro::waitFor(detail::capture<T>(std::move(task)));
    if (error) {
        std::rethrow_exception(error);
    }
    return std::move(*value);
}

inline void runTask(QCoro::Task<void>&& task) {
    if (detail::Failure failure = QCoro::waitFor(detail::captureVoid(std::move(task))); failure.error) {
        std::rethrow_exception(failure.error);
    }
}

}  // namespace nelvo::test
