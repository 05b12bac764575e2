/*
 * Plans one-time calls on Qt's event loop: each handle owns a single-shot QTimer and its callback,
 * so destroying the handle stops the timer. The thread that calls callAfter must run an event
 * loop, or the timeout never comes.
 */
#include "core/time/timer_scheduler.h"

#include <QTimer>

namespace nelvo {

namespace {

class QtScheduledCall final : public ScheduledCall {
public:
    QtScheduledCall(std::chrono::milliseconds delay, std::function<void()> callback) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [cb = std::move(callback)] { cb(); });
        timer_.start(delay);
    }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<ScheduledCall> QtTimerScheduler::callAfter(std::chrono::milliseconds delay,
                                                           std::function<void()> callback) {
    return std::make_unique<QtScheduledCall>(delay, std::move(callback));
}

QtTimerScheduler& QtTimerScheduler::shared() {
    static QtTimerScheduler scheduler;
    return scheduler;
}

}  // namespace nelvo
