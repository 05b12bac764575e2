#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace nelvo {

// A call planned for later. Destroying the handle cancels the call if it has not run yet.
class ScheduledCall {
public:
    virtual ~ScheduledCall() = default;
};

// Runs a callback once after a delay, on the thread that owns the scheduler (the UI thread for the
// Qt one). Components that wait (display times, debounces) take one so tests can drive time.
class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    virtual std::unique_ptr<ScheduledCall> callAfter(std::chrono::milliseconds delay,
                                                     std::function<void()> callback) = 0;
};

// The scheduler over Qt's event loop.
class QtTimerScheduler final : public TimerScheduler {
public:
    std::unique_ptr<ScheduledCall> callAfter(std::chrono::milliseconds delay,
                                             std::function<void()> callback) override;
    static QtTimerScheduler& shared();
};

}  // namespace nelvo
