#pragma once

#include "core/network/deleted_later.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>

namespace nelvo {

// Waits until `sender` emits `signal` or `deadline` passes, and answers whether the signal came. A
// sender that is gone, or goes meanwhile, leaves only the deadline. The waiter resumes inside the
// signal or the timer's timeout, and its frame may end there: the timer is freed from the event
// loop, never mid-emission (QCoro's own wait with a timeout keeps its timer on the frame).
template <class Sender, class Signal>
QCoro::Task<bool> signalOrDeadline(Sender* sender, Signal signal, std::chrono::milliseconds deadline) {
    struct Wait {
        QPointer<Sender> sender;
        Signal signal;
        QTimer* timer;
        std::chrono::milliseconds deadline;
        bool signalled = false;
        QMetaObject::Connection onSignal{};
        QMetaObject::Connection onDeadline{};

        ~Wait() { stop(); }
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) {
            if (sender) {
                onSignal = QObject::connect(sender.data(), signal, timer, [this, waiting] {
                    signalled = true;
                    stop();
                    waiting.resume();
                });
            }
            onDeadline = QObject::connect(timer, &QTimer::timeout, timer, [this, waiting] {
                stop();
                waiting.resume();
            });
            timer->start(deadline);
        }
        bool await_resume() const noexcept { return signalled; }
        void stop() {
            QObject::disconnect(onSignal);
            QObject::disconnect(onDeadline);
        }
    };
    const DeletedLater<QTimer> timer(new QTimer);
    timer->setSingleShot(true);
    // A named awaiter: this compiler can destroy a temporary one twice across the suspension.
    Wait wait{QPointer<Sender>(sender), signal, timer.get(), deadline};
    const bool signalled = co_await wait;
    co_return signalled;
}

}  // namespace nelvo
