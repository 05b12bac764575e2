#pragma once

#include "core/state/notifier.h"

#include <utility>

namespace nelvo {

// A value that screens set directly; it starts as T{} unless a subclass says otherwise.
template <class T>
class PosStateNotifier : public Notifier<T> {
public:
    T build() override { return T{}; }
    void set(T value) { this->setState(std::move(value)); }
};

}  // namespace nelvo
