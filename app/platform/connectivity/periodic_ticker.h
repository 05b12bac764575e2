/*
 * Runs a callback on the Qt event loop at a fixed interval until stop() or destruction; calling
 * start() again replaces both callback and interval.
 */
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace nelvo {

// A repeating timer that tests can drive by hand.
class PeriodicTicker {
public:
    virtual ~PeriodicTicker() = default;
    virtual void start(std::chrono::milliseconds interval, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
};

class QTimerTicker final : public PeriodicTicker {
public:
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override {
        // Without this, a second start() would leave the earlier callback connected and each
        // timeout would run both.
        timer_.disconnect();
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTick));
        timer_.start(interval);
    }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace nelvo
