/*
 * Switches a staff page between its denied panel and its content according to the session's right.
 * A render without the right stops after shownDenied; with it, listen runs once and show draws the
 * content. Session changes go through renderSoon, which merges them into one queued render.
 */
#include "features/staff/presentation/staff_page_frame.h"

#include "core/state/state.h"
#include "features/sale/sale.h"

#include <QWidget>

namespace nelvo {

StaffPageFrame::StaffPageFrame(QWidget* page, ProviderContainer* container, Parts parts)
    : QObject(page), container_(container), parts_(std::move(parts)) {
    renderSoonOnChangeOf(signedInSessionProvider);
}

std::optional<AppSession> StaffPageFrame::session() const {
    return container_ ? container_->read(signedInSessionProvider) : std::nullopt;
}

bool StaffPageFrame::mayView() const {
    return parts_.mayView(session());
}

void StaffPageFrame::render() {
    const std::optional<AppSession> signedIn = session();
    const bool allowed = parts_.mayView(signedIn);
    parts_.denied->setVisible(!allowed);
    parts_.content->setVisible(allowed);
    if (!allowed) {
        if (parts_.shownDenied) {
            parts_.shownDenied();
        }
        return;
    }
    if (!listening_ && container_) {
        listening_ = true;
        if (parts_.listen) {
            parts_.listen();
        }
    }
    parts_.show(signedIn);
}

void StaffPageFrame::renderSoon() {
    if (renderPending_) {
        return;
    }
    renderPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before render() runs, so a change that arrives while it is rendering queues
            // another pass instead of being dropped.
            renderPending_ = false;
            render();
        },
        Qt::QueuedConnection);
}

}  // namespace nelvo
