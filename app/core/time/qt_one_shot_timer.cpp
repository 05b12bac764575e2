#include "core/time/one_shot_timer.h"

#include <QTimer>

namespace nelvo {

namespace {

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Move the callback out first: it may start this timer again.
            auto onFire = std::move(onFire_);
            onFire_ = nullptr;
            if (onFire) {
                onFire();
            }
        });
    }

    void start(std::chrono::milliseconds delay, std::function<void()> onFire) override {
        onFire_ = std::move(onFire);
        timer_.start(delay);
    }

    void cancel() override {
        timer_.stop();
        onFire_ = nullptr;
    }

    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> onFire_;
};

}  // namespace

std::unique_ptr<OneShotTimer> makeQtOneShotTimer() {
    return std::make_unique<QtOneShotTimer>();
}

}  // namespace nelvo
