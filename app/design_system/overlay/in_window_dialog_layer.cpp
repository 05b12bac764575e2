#include "design_system/overlay/in_window_dialog_layer.h"

#include "design_system/overlay/window_cover.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <optional>

namespace nelvo {

namespace {

// The end of a dialog, awaited without the dialog as the context of the resumption: a resumption
// queued on the dialog (as QCoro's signal awaiter queues it) is dropped when the layer deletes the
// dialog first, and the awaiting coroutine never goes on.
class DialogEnd {
public:
    explicit DialogEnd(QDialog* dialog) : dialog_(dialog) {}

    bool await_ready() const noexcept { return !dialog_; }

    void await_suspend(std::coroutine_handle<> awaiting) {
        const std::shared_ptr<State> state = state_;
        state->awaiting = awaiting;
        QObject* app = QCoreApplication::instance();
        const auto end = [state, app](int result) {
            if (state->result) {
                return;
            }
            state->result = result;
            // Resumed from the event loop, not inside the dialog's own `done`.
            QMetaObject::invokeMethod(
                app, [state] { state->awaiting.resume(); }, Qt::QueuedConnection);
        };
        QObject::connect(dialog_, &QDialog::finished, app, end);
        QObject::connect(dialog_, &QObject::destroyed, app, [end] { end(QDialog::Rejected); });
    }

    int await_resume() const noexcept { return state_->result.value_or(QDialog::Rejected); }

private:
    struct State {
        std::optional<int> result;
        std::coroutine_handle<> awaiting;
    };

    QPointer<QDialog> dialog_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

QCoro::Task<int> showInWindowUntilFinished(QWidget* parent, QDialog* dialog, InWindowPlacement placement) {
    QPointer<QDialog> shown = showInWindow(parent, dialog, placement);
    const int result = co_await DialogEnd(shown.data());
    co_return result;
}

QCoro::Task<int> dialogFinished(QDialog* dialog) {
    const int result = co_await DialogEnd(dialog);
    co_return result;
}

InWindowDialogLayer::InWindowDialogLayer(QWidget* window, QDialog* dialog, InWindowPlacement placement)
    : WindowOverlay(window),
      dialog_(dialog),
      placement_(placement),
      // A size the dialog was given before it was shown is the least it wants.
      requested_(dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : QSize()) {
    setObjectName(QStringLiteral("inWindowDialogLayer"));
    setAttribute(Qt::WA_NoMousePropagation);
    // A child widget, no longer a window: it is drawn with the rest of the window.
    dialog_->setParent(this, Qt::Widget);
    // The card below is its background, rounded; its own fill would square the corners.
    dialog_->setAttribute(Qt::WA_StyledBackground, false);
    dialog_->setAutoFillBackground(false);
    // Added to the dialog's own rules, which may style its content.
    dialog_->setProperty("nelvoInWindow", true);
    dialog_->setStyleSheet(dialog_->styleSheet() +
                           QStringLiteral("\nQDialog[nelvoInWindow=\"true\"] { background: transparent; }"));
    // Whoever awaits the dialog's finished() through a queued connection (every co_await on it) is
    // told through an event posted to the dialog: deleting it before that event is delivered would
    // drop it and leave the waiter suspended for good. So the layer hides at once and goes one
    // turn of the event loop later, after that event.
    // The keyboard goes back to where it was: no key reaches a dialog on its way out, and no
    // focused button of it is deleted while it holds the focus.
    const QPointer<QWidget> focusedBefore = QApplication::focusWidget();
    connect(dialog_, &QDialog::finished, this, [this, focusedBefore] {
        hide();
        handBackFocus(focusedBefore);
        QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
    });
    connect(dialog_, &QObject::destroyed, this, &QObject::deleteLater);
    placeDialog();
    raise();
    // Beneath a cover that is up, and without its keyboard.
    restack(window);
    show();
    dialog_->show();
    // A dialog that grows with what it loads is placed again.
    dialog_->installEventFilter(this);
    if (!isCoveredByAnother(window, this)) {
        takeFocus();
    }
}

void InWindowDialogLayer::takeFocus() {
    if (!dialog_) {
        return;
    }
    // A field the dialog focused itself keeps the keyboard; otherwise the first field that takes
    // typing has it, so what the user types lands in the dialog at once.
    QWidget* chosen = dialog_->focusWidget();
    if (!chosen || !dialog_->isAncestorOf(chosen) || !chosen->isVisibleTo(dialog_)) {
        chosen = nullptr;
        for (QWidget* w = dialog_->nextInFocusChain(); w && w != dialog_; w = w->nextInFocusChain()) {
            if (dialog_->isAncestorOf(w) && w->isVisibleTo(dialog_) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                w->testAttribute(Qt::WA_InputMethodEnabled)) {
                chosen = w;
                break;
            }
        }
    }
    if (chosen) {
        chosen->setFocus(Qt::OtherFocusReason);
        return;
    }
    dialog_->setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(true);
}

bool InWindowDialogLayer::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the dialog's own destruction sends events here too, and reading the guarded
    // pointer then casts an object that is no longer a dialog.
    if (event->type() == QEvent::LayoutRequest && watched == dialog_) {
        QMetaObject::invokeMethod(this, &InWindowDialogLayer::placeDialog, Qt::QueuedConnection);
    }
    return WindowOverlay::eventFilter(watched, event);
}

QRect InWindowDialogLayer::cardRect() const {
    return dialog_ ? dialog_->geometry() : QRect();
}

bool InWindowDialogLayer::holds(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* layer = qobject_cast<const InWindowDialogLayer*>(w)) {
            return layer->isVisible() && layer->dialog_;
        }
    }
    return false;
}

void InWindowDialogLayer::placeDialog() {
    if (!dialog_) {
        return;
    }
    QSize wanted = dialog_->sizeHint()
                       .expandedTo(dialog_->minimumSizeHint())
                       .expandedTo(dialog_->minimumSize())
                       .expandedTo(requested_)
                       .boundedTo(dialog_->maximumSize());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect box = inWindowDialogRect(size(), wanted, placement_, rtl);
    if (dialog_->hasHeightForWidth()) {
        wanted.setHeight(std::max(wanted.height(), dialog_->heightForWidth(box.width())));
    }
    dialog_->setGeometry(inWindowDialogRect(size(), wanted, placement_, rtl));
}

void InWindowDialogLayer::changeEvent(QEvent* event) {
    WindowOverlay::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeDialog();
    }
}

bool InWindowDialogLayer::focusNextPrevChild(bool next) {
    // Hidden on its way out: the focus leaves it as it leaves any hidden widget.
    if (!dialog_ || !isVisible()) {
        return WindowOverlay::focusNextPrevChild(next);
    }
    QWidget* from = dialog_->focusWidget();
    if (!from || !dialog_->isAncestorOf(from)) {
        from = dialog_;
    }
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (dialog_->isAncestorOf(w) && w->isVisibleTo(dialog_) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void InWindowDialogLayer::paintEvent(QPaintEvent* /*event*/) {
    const NelvoTheme& theme = NelvoTheme::current();
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * (theme.tokens.isDark ? 0.62 : 0.48))));
    if (!dialog_) {
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const NelvoSurfaceTheme& surface = theme.dialog.surface;
    const double radius = surface.radius > 0 ? surface.radius : 20;
    QPainterPath card;
    QRectF box = QRectF(dialog_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (placement_.edge == InWindowPlacement::Edge::bottom) {
        // A sheet stands on the window's edge: its lower corners lie beyond it.
        box.adjust(0, 0, 0, radius + 1);
    }
    card.addRoundedRect(box, radius, radius);
    QColor fill = toQColor(surface.background);
    fill.setAlpha(255);
    p.fillPath(card, fill);
    if (qAlpha(surface.border) > 0) {
        p.setPen(QPen(toQColor(surface.border), 1));
        p.drawPath(card);
    }
}

void InWindowDialogLayer::mousePressEvent(QMouseEvent* event) {
    // Beside the card: nothing beneath is reached, and only a dialog that asked for it closes.
    event->accept();
    if (placement_.pressBesideRejects && dialog_) {
        dialog_->reject();
    }
}

}  // namespace nelvo
