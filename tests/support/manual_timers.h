#pragma once

#include "core/time/one_shot_timer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace nelvo::test {

// Timers that fire only when the test moves time with advance(). Make timers with makeTimer() (or
// pass factory()); all of them share this object's time, which must outlive them.
class ManualTimers {
public:
    using Ms = std::chrono::milliseconds;

    std::unique_ptr<OneShotTimer> makeTimer() { return std::make_unique<Timer>(*this); }
    OneShotTimerFactory factory() {
        return [this] { return makeTimer(); };
    }

    Ms now() const { return now_; }

    // Moves time forward, firing due timers in the order of their due times.
    void advance(Ms by) {
        const Ms target = now_ + by;
        while (true) {
            Timer* next = nullptr;
            for (Timer* timer : timers_) {
                if (timer->active_ && timer->due_ <= target &&
                    (!next || timer->due_ < next->due_ ||
                     (timer->due_ == next->due_ && timer->sequence_ < next->sequence_))) {
                    next = timer;
                }
            }
            if (!next) {
                break;
            }
            now_ = std::max(now_, next->due_);
            next->active_ = false;
            auto onFire = std::move(next->onFire_);
            next->onFire_ = nullptr;
            if (onFire) {
                onFire();
            }
        }
        now_ = target;
    }

private:
    class Timer final : public OneShotTimer {
    public:
        explicit Timer(ManualTimers& owner) : owner_(owner) { owner_.timers_.push_back(this); }
        ~Timer() override { std::erase(owner_.timers_, this); }

        void start(Ms delay, std::function<void()> onFire) override {
            onFire_ = std::move(onFire);
            due_ = owner_.now_ + delay;
            sequence_ = owner_.nextSequence_++;
            active_ = true;
        }
        void cancel() override {
            active_ = false;
            onFire_ = nullptr;
        }
        bool isActive() const override { return active_; }

    private:
        friend class ManualTimers;
        ManualTimers& owner_;
        std::function<void()> onFire_;
        Ms due_{0};
        std::uint64_t sequence_ = 0;
        bool active_ = false;
    };

    Ms now_{0};
    std::uint64_t nextSequence_ = 0;
    std::vector<Timer*> timers_;
};

}  // namespace nelvo::test
