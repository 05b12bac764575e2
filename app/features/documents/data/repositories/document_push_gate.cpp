#include "features/documents/data/repositories/document_push_gate.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace nelvo {

bool DocumentPushGate::Entry::await_ready() noexcept {
    if (gate.busy_) {
        return false;
    }
    gate.busy_ = true;
    return true;
}

void DocumentPushGate::Entry::await_suspend(std::coroutine_handle<> waiting) {
    gate.waiting_.push_back(waiting);
}

void DocumentPushGate::release() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // The gate stays taken: it passes straight to the longest waiting run.
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

}  // namespace nelvo
