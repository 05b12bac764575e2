#pragma once

#include "database/schema/table_change_notifier.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nelvo::db {

// A query that emits its result once when it starts and again after every committed write to one
// of its tables. Writes that land while the query runs make it run once more when it finishes, so
// the last emission always reflects the last commit. Lives on the notifier's thread; destroying it
// stops the emissions (a run in flight finishes silently).
template <class T>
class QueryWatch {
public:
    using Query = std::function<QCoro::Task<T>()>;
    using OnData = std::function<void(const T&)>;
    using OnError = std::function<void(std::exception_ptr)>;

    QueryWatch(TableChangeNotifier& notifier, std::vector<std::string> tables, Query query, OnData onData,
               OnError onError = {})
        : state_(std::make_shared<State>()) {
        state_->query = std::move(query);
        state_->onData = std::move(onData);
        state_->onError = std::move(onError);
        std::weak_ptr<State> weak = state_;
        subscription_ = notifier.subscribe(std::move(tables), [weak](const std::vector<std::string>&) {
            if (const auto state = weak.lock()) {
                request(state);
            }
        });
        request(state_);
    }
    QueryWatch(const QueryWatch&) = delete;
    QueryWatch& operator=(const QueryWatch&) = delete;
    ~QueryWatch() { state_->alive = false; }

private:
    struct State {
        Query query;
        OnData onData;
        OnError onError;
        bool alive = true;
        bool running = false;
        bool dirty = false;
    };

    static void request(const std::shared_ptr<State>& state) {
        if (state->running) {
            state->dirty = true;
            return;
        }
        run(state);  // eager: runs up to its first suspension, then carries on by itself
    }

    static QCoro::Task<void> run(std::shared_ptr<State> state) {
        state->running = true;
        do {
            state->dirty = false;
            try {
                T value = co_await state->query();
                if (state->alive) {
                    state->onData(value);
                }
            } catch (...) {
                if (state->alive && state->onError) {
                    state->onError(std::current_exception());
                }
            }
        } while (state->alive && state->dirty);
        state->running = false;
    }

    std::shared_ptr<State> state_;
    TableChangeNotifier::Subscription subscription_;
};

}  // namespace nelvo::db
