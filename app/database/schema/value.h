#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace nelvo::db {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One field of a companion: absent (the write leaves the column alone: an insert lets it take its
// default, an update keeps it), present with a value, or present null. A present null is allowed in
// any field so that a write can be checked for it; NOT NULL columns refuse it at validation.
template <class T>
class Value {
public:
    using ValueType = T;

    // Absent.
    Value() = default;
    // Present null.
    Value(std::nullopt_t) : present_(true) {}
    // Present; an empty optional is a present null.
    Value(const std::optional<T>& value) : present_(true), value_(value) {}
    Value(std::optional<T>&& value) : present_(true), value_(std::move(value)) {}
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Value> && !IsOptional<std::remove_cvref_t<U>>::value &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> && std::is_constructible_v<T, U&&>)
        Value(U&& value)
        : present_(true), value_(std::in_place, std::forward<U>(value)) {}

    static Value absent() { return Value(); }
    static Value null() { return Value(std::nullopt); }

    // Present, with a value or null.
    bool isPresent() const { return present_; }
    bool isAbsent() const { return !present_; }
    bool isNull() const { return present_ && !value_; }
    bool hasValue() const { return value_.has_value(); }

    // The present value; throws for an absent or null field.
    const T& value() const {
        if (!value_) {
            throw std::logic_error(present_ ? "Value is null" : "Value is absent");
        }
        return *value_;
    }
    // The present value or nothing (absent and null alike).
    const std::optional<T>& optional() const { return value_; }

    bool operator==(const Value& other) const = default;

private:
    bool present_ = false;
    std::optional<T> value_;
};

}  // namespace nelvo::db
