#pragma once

#include <coroutine>
#include <vector>

namespace nelvo::test {

// A point that coroutines wait at until the test opens it; lets a test decide when an
// asynchronous step finishes without timers.
class Gate {
public:
    auto wait() {
        struct Awaiter {
            Gate& gate;
            bool await_ready() const noexcept { return gate.open_; }
            void await_suspend(std::coroutine_handle<> handle) { gate.waiters_.push_back(handle); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    void open() {
        open_ = true;
        std::vector<std::coroutine_handle<>> waiters;
        waiters.swap(waiters_);
        for (std::coroutine_handle<> waiter : waiters) {
            waiter.resume();
        }
    }

    bool hasWaiters() const { return !waiters_.empty(); }

private:
    bool open_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace nelvo::test
