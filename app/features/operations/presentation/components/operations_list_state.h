#pragma once

#include "core/state/async_value.h"

#include <exception>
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

}  // namespace nelvo
