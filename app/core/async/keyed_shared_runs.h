#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nelvo {

// At most one run per key: a caller that arrives while a run of its key is under way waits for
// that run and shares its outcome (its failure included) instead of starting a second one. A run
// that has ended is forgotten, so the next caller starts afresh. Single-threaded, like the event
// loop it serves.
class KeyedSharedRuns {
public:
    KeyedSharedRuns() : state_(std::make_shared<State>()) {}

    bool running(const std::string& key) const { return state_->flights.contains(key); }

    QCoro::Task<void> join(std::string key, std::function<QCoro::Task<void>()> start) {
        // The state, not `this`: the owner may go while a run waits.
        const std::shared_ptr<State> state = state_;
        if (const auto found = state->flights.find(key); found != state->flights.end()) {
            const std::shared_ptr<Flight> flight = found->second;
            Arrival arrival{flight.get()};
            co_await arrival;
            if (flight->failure) {
                std::rethrow_exception(flight->failure);
            }
            co_return;
        }
        const auto flight = std::make_shared<Flight>();
        state->flights.emplace(key, flight);
        try {
            QCoro::Task<void> running = start();
            co_await std::move(running);
        } catch (...) {
            flight->failure = std::current_exception();
        }
        if (const auto found = state->flights.find(key);
            found != state->flights.end() && found->second == flight) {
            state->flights.erase(found);
        }
        flight->done = true;
        std::vector<std::coroutine_handle<>> waiters;
        waiters.swap(flight->waiters);
        for (std::coroutine_handle<> waiter : waiters) {
            waiter.resume();
        }
        if (flight->failure) {
            std::rethrow_exception(flight->failure);
        }
    }

private:
    struct Flight {
        bool done = false;
        std::exception_ptr failure;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct State {
        std::map<std::string, std::shared_ptr<Flight>> flights;
    };
    struct Arrival {
        Flight* flight;
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> handle) { flight->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    std::shared_ptr<State> state_;
};

}  // namespace nelvo
