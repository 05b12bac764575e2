#pragma once

#include "core/async/start_guarded.h"

#include <QObject>

#include <exception>
#include <functional>
#include <optional>

namespace nelvo {

// The loading, data or error state of what a page reads, reloaded on every change of the sync
// status; a reload keeps the earlier data on screen until the new one arrives.
template <class T>
struct SyncPageLoad {
    std::optional<T> data{};
    std::exception_ptr error{};
    int generation = 0;

    bool isLoading() const { return !data && !error; }

    template <class Task>
    void start(QObject* context, Task task, std::function<void()> done) {
        const int current = ++generation;
        startGuarded<T>(
            context, std::move(task),
            [this, current, done](T value) {
                if (current == generation) {
                    data = std::move(value);
                    error = nullptr;
                    done();
                }
            },
            [this, current, done](std::exception_ptr failure) {
                if (current == generation) {
                    data.reset();
                    error = failure;
                    done();
                }
            },
            "SyncPageLoad");
    }
};

}  // namespace nelvo
