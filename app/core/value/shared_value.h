#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace nelvo {

// One value held by reference and never changed in place: copying it shares the value, so a cart
// of two hundred lines is copied without copying each line's product. It stands for the value
// wherever a `const T&` is read; `edit()` hands out a copy of its own to change when the value is
// shared. Two are equal when they share one value or hold equal ones.
template <class T>
class SharedValue {
public:
    SharedValue() : value_(empty()) {}
    // Implicit: a value stands for itself wherever one was assigned before.
    SharedValue(T value) : value_(std::make_shared<T>(std::move(value))) {}

    const T& get() const { return *value_; }
    operator const T&() const { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }

    // The value to change, copied first unless this holds the only reference to it.
    T& edit() {
        if (value_.use_count() != 1) {
            value_ = std::make_shared<T>(*value_);
        }
        return *value_;
    }

    friend bool operator==(const SharedValue& a, const SharedValue& b) {
        return a.value_ == b.value_ || *a.value_ == *b.value_;
    }
    friend bool operator==(const SharedValue& a, const T& b) { return *a.value_ == b; }

private:
    // Every default value shares one, copied when first edited.
    static const std::shared_ptr<T>& empty() {
        static const std::shared_ptr<T> none = std::make_shared<T>();
        return none;
    }

    std::shared_ptr<T> value_;
};

template <class T>
struct IsSharedValue : std::false_type {};
template <class T>
struct IsSharedValue<SharedValue<T>> : std::true_type {};

}  // namespace nelvo
