#pragma once

#include <QCoroTask>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace nelvo {

// The state of a value that arrives later: loading, data or error. A value that reloads or fails
// keeps the data it had before (`valueOrNull`), so a screen can go on showing it while it waits or
// reports the failure.
template <class T>
class AsyncValue {
public:
    using ValueType = T;

    static AsyncValue loading() { return AsyncValue(Kind::Loading, std::nullopt, nullptr); }
    static AsyncValue data(T value) { return AsyncValue(Kind::Data, std::move(value), nullptr); }
    static AsyncValue error(std::exception_ptr error, std::optional<T> previous = std::nullopt) {
        return AsyncValue(Kind::Error, std::move(previous), std::move(error));
    }

    // Runs `body` (a callable returning QCoro::Task<T>) and captures its result or its failure.
    template <class Body>
    static QCoro::Task<AsyncValue> guard(Body body) {
        try {
            auto task = body();
            T value = co_await std::move(task);
            co_return data(std::move(value));
        } catch (...) {
            co_return error(std::current_exception());
        }
    }

    // This value, loading again, keeping the data (and the error) it carries.
    AsyncValue reloading() const {
        AsyncValue out = *this;
        out.loading_ = true;
        return out;
    }
    // This value with the data of `previous` when it has none of its own (a loading or error value
    // that follows `previous`).
    AsyncValue withPrevious(const AsyncValue& previous) const {
        AsyncValue out = *this;
        if (!out.value_ && previous.value_) {
            out.value_ = previous.value_;
        }
        return out;
    }

    // Loading: the first load, or a reload of a value that already had data or an error.
    bool isLoading() const { return loading_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_ != nullptr; }
    // Data that is current: not loading and not failed.
    bool isData() const { return !loading_ && !error_; }

    // The current or the previous data, or null.
    const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }
    const std::optional<T>& value() const { return value_; }
    // The data moved out, for a holder that is done with this value.
    std::optional<T> takeValue() && { return std::move(value_); }
    // The data; rethrows the error of a failed value; throws std::logic_error while loading
    // without data.
    const T& requireValue() const {
        if (error_) {
            std::rethrow_exception(error_);
        }
        if (!value_) {
            throw std::logic_error("AsyncValue has no data yet");
        }
        return *value_;
    }
    const std::exception_ptr& error() const { return error_; }

    // Calls one of the three callables: data(const T&), loading(), error(std::exception_ptr).
    // A reload with data shows as data; a failure wins over everything.
    template <class OnData, class OnLoading, class OnError>
    auto when(OnData&& onData, OnLoading&& onLoading, OnError&& onError) const {
        if (error_) {
            return onError(error_);
        }
        if (value_) {
            return onData(*value_);
        }
        return onLoading();
    }

    friend bool operator==(const AsyncValue& a, const AsyncValue& b) requires std::equality_comparable<T> {
        return a.loading_ == b.loading_ && a.error_ == b.error_ && a.value_ == b.value_;
    }

private:
    enum class Kind { Loading, Data, Error };

    AsyncValue(Kind kind, std::optional<T> value, std::exception_ptr error)
        : value_(std::move(value)), error_(std::move(error)), loading_(kind == Kind::Loading) {}

    std::optional<T> value_;
    std::exception_ptr error_;
    bool loading_ = false;
};

}  // namespace nelvo
