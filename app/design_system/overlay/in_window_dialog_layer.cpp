#include "design_system/overlay/in_window_dialog_layer.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QCoreApplication>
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

constexpr int kMargin = 24;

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

QCoro::Task<int> showInWindowUntilFinished(QWidget* parent, QDialog* dialog) {
    showInWindow(parent, dialog);
    const int result = co_await DialogEnd(dialog);
    co_return result;
}

QCoro::Task<int> dialogFinished(QDialog* dialog) {
    const int result = co_await DialogEnd(dialog);
    co_return result;
}

InWindowDialogLayer::InWindowDialogLayer(QWidget* window, QDialog* dialog)
    : WindowOverlay(window), dialog_(dialog) {
    setObjectName(QStringLiteral("inWindowDialogLayer"));
    setAttribute(Qt::WA_NoMousePropagation);
    // A child widget, no longer a window: it is drawn with the rest of the window.
    dialog_->setParent(this, Qt::Widget);
    // The card below is its background, rounded; its own fill would square the corners.
    dialog_->setAttribute(Qt::WA_StyledBackground, false);
    dialog_->setAutoFillBackground(false);
    dialog_->setStyleSheet(
        QStringLiteral("QDialog#%1 { background: transparent; }").arg(dialog_->objectName()));
    // Whoever awaits the dialog's finished() through a queued connection (every co_await on it) is
    // told through an event posted to the dialog: deleting it before that event is delivered would
    // drop it and leave the waiter suspended for good. So the layer hides at once and goes one
    // turn of the event loop later, after that event.
    connect(dialog_, &QDialog::finished, this, [this] {
        hide();
        QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
    });
    connect(dialog_, &QObject::destroyed, this, &QObject::deleteLater);
    placeDialog();
    raise();
    show();
    dialog_->show();
    dialog_->setFocus(Qt::OtherFocusReason);
    if (QWidget* first = dialog_->nextInFocusChain(); first && dialog_->isAncestorOf(first)) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

QRect InWindowDialogLayer::cardRect() const {
    return dialog_ ? dialog_->geometry() : QRect();
}

void InWindowDialogLayer::placeDialog() {
    if (!dialog_) {
        return;
    }
    const QSize room = (size() - QSize(2 * kMargin, 2 * kMargin)).expandedTo(QSize(0, 0));
    QSize wanted = dialog_->sizeHint().expandedTo(dialog_->minimumSizeHint());
    if (dialog_->hasHeightForWidth()) {
        wanted.setHeight(std::max(wanted.height(), dialog_->heightForWidth(wanted.width())));
    }
    const QSize shown = wanted.boundedTo(room);
    dialog_->setGeometry(
        QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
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
    card.addRoundedRect(QRectF(dialog_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QColor fill = toQColor(surface.background);
    fill.setAlpha(255);
    p.fillPath(card, fill);
    if (qAlpha(surface.border) > 0) {
        p.setPen(QPen(toQColor(surface.border), 1));
        p.drawPath(card);
    }
}

void InWindowDialogLayer::mousePressEvent(QMouseEvent* event) {
    // Beside the card: nothing beneath is reached and nothing closes.
    event->accept();
}

}  // namespace nelvo
