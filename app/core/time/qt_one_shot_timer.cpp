#include "core/time/one_shot_timer.h"

#include "core/network/deleted_later.h"

#include <QTimer>

namespace nelvo {

namespace {

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer() : timer_(new QTimer) {
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
            // Move the callback out first: it may start this timer again, or destroy it.
            auto onFire = std::move(onFire_);
            onFire_ = nullptr;
            if (onFire) {
                onFire();
            }
        });
    }

    // The owner may let this timer go inside its own callback (a coroutine that awaited it ends
    // there): the QTimer, still emitting, goes from the event loop and never fires into this again.
    ~QtOneShotTimer() override {
        timer_->stop();
        timer_->disconnect();
    }

    void start(std::chrono::milliseconds delay, std::function<void()> onFire) override {
        onFire_ = std::move(onFire);
        timer_->start(delay);
    }

    void cancel() override {
        timer_->stop();
        onFire_ = nullptr;
    }

    bool isActive() const override { return timer_->isActive(); }

private:
    DeletedLater<QTimer> timer_;
    std::function<void()> onFire_;
};

}  // namespace

std::unique_ptr<OneShotTimer> makeQtOneShotTimer() {
    return std::make_unique<QtOneShotTimer>();
}

}  // namespace nelvo
