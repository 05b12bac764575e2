#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace nelvo {

// A timer that runs one callback once after a delay, on the event loop that created it. Injected
// where tests must control time.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;

    // Starts the timer, replacing a pending one (whose callback then never runs).
    virtual void start(std::chrono::milliseconds delay, std::function<void()> onFire) = 0;
    // Cancels the pending timer, if any.
    virtual void cancel() = 0;
    // True from start until the callback has begun or the timer was cancelled.
    virtual bool isActive() const = 0;
};

// Makes OneShotTimers.
using OneShotTimerFactory = std::function<std::unique_ptr<OneShotTimer>()>;

// A OneShotTimer on the Qt event loop of the calling thread.
std::unique_ptr<OneShotTimer> makeQtOneShotTimer();

}  // namespace nelvo
