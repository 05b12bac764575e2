#pragma once

#include "core/state/async_value.h"
#include "core/state/provider_container.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace nelvo {

// What a page keeps of a list provider: the rows shared (so the cards read them without a copy
// per repaint), the failure, and whether nothing has arrived yet.
template <class T>
struct OperationsListState {
    std::shared_ptr<const std::vector<T>> rows;
    std::exception_ptr error;

    bool loading() const { return !rows && !error; }
    // A failure shows only while there are no rows to go on showing.
    bool failed() const { return !rows && error; }

    void take(const AsyncValue<std::vector<T>>& value) {
        error = value.hasError() ? value.error() : nullptr;
        if (const std::vector<T>* data = value.valueOrNull()) {
            rows = std::make_shared<const std::vector<T>>(*data);
        } else if (value.hasError()) {
            rows = nullptr;
        }
    }
};

// Keeps `state` (an OperationsListState or a state of the same shape) on the provider's values for
// as long as `context` lives or the subscription is closed: the current value now, without
// `changed`, and each later one followed by `changed`.
template <class P, class State>
ProviderSubscription listenIntoListState(ProviderContainer& container, const P& provider, QObject* context,
                                         State& state, std::function<void()> changed) {
    ProviderSubscription listening =
        container.listen(provider, context, [&state, changed = std::move(changed)](const auto& value) {
            state.take(value);
            changed();
        });
    state.take(container.read(provider));
    return listening;
}

}  // namespace nelvo
