#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace nelvo {

// Drives animations: emits the milliseconds elapsed since start() about once per frame. Tests use
// a manual ticker and move time themselves.
class FrameTicker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void ticked(double elapsedMs);
};

class TimerFrameTicker final : public FrameTicker {
    Q_OBJECT

public:
    explicit TimerFrameTicker(QObject* parent = nullptr);
    void start() override;
    void stop() override;

private:
    QTimer timer_;
    QElapsedTimer elapsed_;
};

class ManualFrameTicker final : public FrameTicker {
    Q_OBJECT

public:
    using FrameTicker::FrameTicker;
    void start() override { running_ = true; }
    void stop() override { running_ = false; }
    bool running() const { return running_; }
    void advanceTo(double elapsedMs) {
        if (running_) {
            Q_EMIT ticked(elapsedMs);
        }
    }

private:
    bool running_ = false;
};

}  // namespace nelvo
