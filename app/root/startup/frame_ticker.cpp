/*
 * A 16 ms timer only prompts the ticks; the emitted value comes from a separate clock restarted by
 * start(), so late timeouts cannot slow an animation.
 */
#include "root/startup/frame_ticker.h"

namespace nelvo {

TimerFrameTicker::TimerFrameTicker(QObject* parent) : FrameTicker(parent) {
    timer_.setInterval(16);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { Q_EMIT ticked(static_cast<double>(elapsed_.elapsed())); });
}

void TimerFrameTicker::start() {
    elapsed_.start();
    timer_.start();
}

void TimerFrameTicker::stop() {
    timer_.stop();
}

}  // namespace nelvo
