#pragma once

#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace nelvo {

namespace detail {

template <class T>
struct DatabaseCallState {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    QObject* receiver = nullptr;  // lives on the waiter's thread

    void finish() {
        QObject* target = receiver;
        QMetaObject::invokeMethod(
            target,
            [target, waiter = waiter] {
                target->deleteLater();
                waiter.resume();
            },
            Qt::QueuedConnection);
    }
};

}  // namespace detail

// The far end of a DatabaseCall: the database thread settles it exactly once.
template <class T>
class DatabaseCompleter {
public:
    using Stored = typename detail::DatabaseCallState<T>::Stored;

    explicit DatabaseCompleter(std::shared_ptr<detail::DatabaseCallState<T>> state)
        : state_(std::move(state)) {}

    void succeed(Stored value) {
        state_->value.emplace(std::move(value));
        state_->finish();
    }
    void succeed() requires std::is_void_v<T> { succeed(std::monostate{}); }
    void fail(std::exception_ptr error) {
        state_->error = std::move(error);
        state_->finish();
    }

    // Runs `body` and settles with its result or its exception.
    template <class F>
    void settle(F&& body) {
        try {
            if constexpr (std::is_void_v<T>) {
                body();
                succeed();
            } else {
                succeed(body());
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

private:
    std::shared_ptr<detail::DatabaseCallState<T>> state_;
};

// Awaitable: hands a completer to `start` (which passes the work to the database thread) and
// resumes the awaiting coroutine on its own thread, through that thread's event loop, with the
// result or the exception of the work.
template <class T>
class DatabaseCall {
public:
    explicit DatabaseCall(std::function<void(DatabaseCompleter<T>)> start)
        : state_(std::make_shared<detail::DatabaseCallState<T>>()), start_(std::move(start)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiter) {
        state_->waiter = waiter;
        state_->receiver = new QObject();
        start_(DatabaseCompleter<T>(state_));
    }

    T await_resume() {
        if (state_->error) {
            std::rethrow_exception(state_->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*state_->value);
        }
    }

private:
    std::shared_ptr<detail::DatabaseCallState<T>> state_;
    std::function<void(DatabaseCompleter<T>)> start_;
};

}  // namespace nelvo
