#pragma once

#include "core/state/async_value.h"

#include <exception>
#include <optional>

namespace nelvo {

// What a marketplace view keeps of one provider. A read after an invalidation (a refresh) goes on
// showing the value it had; a read because a filter changed shows the loading form until the
// new value arrives, though the last value still counts for the figures.
template <class V>
struct MarketplaceValueState {
    std::optional<V> value;
    std::exception_ptr error;
    bool refiltering = false;

    void take(const AsyncValue<V>& next) {
        error = next.hasError() ? next.error() : nullptr;
        if (const V* held = next.valueOrNull()) {
            value = *held;
        } else if (next.hasError()) {
            value.reset();
        }
        if (!next.isLoading()) {
            refiltering = false;
        }
    }
    void filterChanged() { refiltering = true; }

    bool loading() const { return refiltering || (!value && !error); }
    bool failed() const { return !refiltering && error != nullptr; }
    // The value to show: neither loading nor failed.
    const V* shown() const { return loading() || failed() ? nullptr : &*value; }
    // The last value known, for counts and the own profile.
    const V* lastKnown() const { return value ? &*value : nullptr; }
};

}  // namespace nelvo
