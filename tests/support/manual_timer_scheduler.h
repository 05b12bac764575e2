/*
 * Lets a test plan callbacks against a clock that stands still until advance() moves it.
 * callAfter() puts a shared record in the pending list and gives the caller a handle to the same
 * record, so destroying the handle cancels the call. advance() runs due records and then drops
 * those that ran or were cancelled.
 */
#pragma once

#include "core/time/timer_scheduler.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace nelvo::test {

// A scheduler whose time moves only when the test advances it.
class ManualTimerScheduler final : public TimerScheduler {
public:
    std::unique_ptr<ScheduledCall> callAfter(std::chrono::milliseconds delay,
                                             std::function<void()> callback) override {
        auto state = std::make_shared<Pending>(Pending{now_ + delay, std::move(callback), false});
        pending_.push_back(state);
        return std::make_unique<Handle>(state);
    }

    // Runs, in order, every call that falls due within `step`.
    void advance(std::chrono::milliseconds step) {
        const std::chrono::milliseconds end = now_ + step;
        for (;;) {
            std::shared_ptr<Pending> next;
            for (const auto& p : pending_) {
                // The strict comparison lets calls with equal due times run in the order they were
                // planned.
                if (!p->cancelled && !p->ran && p->due <= end && (!next || p->due < next->due)) {
                    next = p;
                }
            }
            if (!next) {
                break;
            }
            // The clock stands at the call's own due time while it runs. With calls due at 10 and
            // 30, advance(20) runs the first at 10; if that plans another 5 ms later, it is due at
            // 15 and runs in the same advance.
            now_ = next->due;
            next->ran = true;
            next->callback();
        }
        now_ = end;
        std::erase_if(pending_, [](const auto& p) { return p->cancelled || p->ran; });
    }

    // Calls planned and neither run nor cancelled.
    std::size_t pendingCount() const {
        return static_cast<std::size_t>(std::count_if(
            pending_.begin(), pending_.end(), [](const auto& p) { return !p->cancelled && !p->ran; }));
    }

private:
    struct Pending {
        std::chrono::milliseconds due;
        std::function<void()> callback;
        bool cancelled = false;
        bool ran = false;
    };
    class Handle final : public ScheduledCall {
    public:
        explicit Handle(std::shared_ptr<Pending> p) : p_(std::move(p)) {}
        ~Handle() override { p_->cancelled = true; }

    private:
        std::shared_ptr<Pending> p_;
    };

    std::chrono::milliseconds now_{0};
    std::vector<std::shared_ptr<Pending>> pending_;
};

}  // namespace nelvo::test
