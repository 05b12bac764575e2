/*
 * Builds a page whose blocks are thrown away and made again when the security snapshot or the
 * language changes. The listener and changeEvent both go through rebuild, which queues one
 * rebuildNow; that reads the snapshot held by then, lets the subclass's build fill a fresh column
 * and swaps it in. built_ keeps the snapshot last built for, so the listener can drop a change in
 * interaction time alone. afterApproval stands apart and puts a yes-or-no dialog in front of an
 * action.
 */
#include "features/security/presentation/security_page_frame.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "features/security/presentation/security_action_approval_dialog.h"
#include "features/security/presentation/security_controller.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

SecurityPageFrame::SecurityPageFrame(ProviderContainer* container, QWidget* parent)
    : QScrollArea(parent), container_(container) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    if (container_) {
        container_->listen(securityControllerProvider, this, [this](const auto& next) {
            // Every press on the window is an interaction the controller notes; rebuilding for it
            // would take away the control pressed (a drop-down closed before it opened).
            if (const SecuritySnapshot* shown = next.valueOrNull(); shown && built_) {
                // Comparing a copy with the interaction time levelled means any other differing
                // field still leads to a rebuild.
                SecuritySnapshot moved = *shown;
                moved.lastInteractionAt = built_->lastInteractionAt;
                if (moved == *built_) {
                    return;
                }
            }
            rebuild();
        });
    }
    // The first build runs once the subclass is complete.
    rebuild();
}

void SecurityPageFrame::rebuild() {
    if (rebuildQueued_) {
        return;
    }
    rebuildQueued_ = true;
    // Waiting for the event loop lets a control inside the page ask for a rebuild from its own
    // handler without being deleted while that handler runs. Further requests before then fold
    // into this one.
    QTimer::singleShot(0, this, [this] { rebuildNow(); });
}

void SecurityPageFrame::rebuildNow() {
    rebuildQueued_ = false;
    if (container_) {
        const auto held = container_->read(securityControllerProvider);
        built_ = held.valueOrNull() ? std::optional<SecuritySnapshot>(*held.valueOrNull()) : std::nullopt;
    }
    // Read before the old content goes, since taking it out resets the scroll range.
    const int scrolled = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    build(column);
    column->addStretch(1);
    delete takeWidget();
    setWidget(content);
    content_ = content;
    // The new content gets its height only once it is laid out; set earlier, the position would be
    // clamped to a range that is still too short.
    QTimer::singleShot(0, this, [this, scrolled] { verticalScrollBar()->setValue(scrolled); });
}

void SecurityPageFrame::afterApproval(const QString& title, const QString& message,
                                      std::function<QCoro::Task<void>()> action, const char* what) {
    if (!container_) {
        return;
    }
    QPointer<SecurityPageFrame> guard(this);
    auto approving = showSecurityActionApprovalDialog(container_, window(), title, message);
    // `what` is kept as a bare pointer until the dialog is answered, so callers must pass text
    // that lives that long, such as a literal.
    startGuarded<bool>(
        this, std::move(approving),
        [guard, action = std::move(action), what](bool approved) {
            if (approved && guard) {
                startGuarded(guard.data(), action(), {}, {}, what);
            }
        },
        {}, what);
}

void SecurityPageFrame::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        rebuild();
    }
}

}  // namespace nelvo
