#pragma once

#include <concepts>
#include <optional>
#include <utility>

namespace nelvo {

// One argument of a `copyWith` for a field that may be absent: left unnamed (the default) it keeps
// the field's value; given a value it replaces it; given std::nullopt (or an empty optional) it
// clears the field.
//
//     session.copyWith({.currentDevice = std::nullopt});   // clears
//     session.copyWith({.currentDevice = decodedDevice});  // sets, or clears when empty
template <class T>
class FieldUpdate {
public:
    FieldUpdate() = default;
    FieldUpdate(std::nullopt_t) : named_(true) {}
    FieldUpdate(std::optional<T> value) : named_(true), value_(std::move(value)) {}
    template <class U>
    requires std::constructible_from<T, U&&> &&(!std::same_as<std::remove_cvref_t<U>, std::optional<T>>)&&(
        !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>)&&(!std::same_as<std::remove_cvref_t<U>,
                                                                               FieldUpdate>)
        FieldUpdate(U&& value)
        : named_(true), value_(T(std::forward<U>(value))) {}

    bool isNamed() const { return named_; }

    // The field's new value when named, else `current`.
    std::optional<T> applyTo(const std::optional<T>& current) const { return named_ ? value_ : current; }

private:
    bool named_ = false;
    std::optional<T> value_;
};

// Replaces `current` when `update` holds a value (copyWith of a field that is always present).
template <class T>
T replaced(const T& current, const std::optional<T>& update) {
    return update ? *update : current;
}

}  // namespace nelvo
