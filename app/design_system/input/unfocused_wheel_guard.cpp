#include "design_system/input/unfocused_wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace nelvo {

UnfocusedWheelGuard& UnfocusedWheelGuard::instance() {
    static UnfocusedWheelGuard* guard = new UnfocusedWheelGuard;
    return *guard;
}

void UnfocusedWheelGuard::ensureRegistered() {
    if (registered_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::instance()->installEventFilter(this);
    registered_ = true;
}

bool UnfocusedWheelGuard::turnsValueWithoutFocus(const QWidget* widget) {
    if (widget == nullptr || widget->hasFocus()) {
        return false;
    }
    // A scroll bar's value is the scrolling itself.
    if (qobject_cast<const QScrollBar*>(widget) != nullptr) {
        return false;
    }
    return qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSlider*>(widget) != nullptr;
}

bool UnfocusedWheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Polish) {
        // Qt hands the focus to a wheel-focus control before anyone sees the turn; these controls
        // take the focus from a click or the keyboard only.
        if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus && turnsValueWithoutFocus(widget)) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (event->type() != QEvent::Wheel) {
        return false;
    }
    if (!turnsValueWithoutFocus(widget)) {
        return false;
    }
    // Handed up the ancestors as an ignored turn would be, until one takes it: the page around the
    // control scrolls.
    auto* wheel = static_cast<QWheelEvent*>(event);
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        QWheelEvent passed(widget->mapTo(up, wheel->position()), wheel->globalPosition(), wheel->pixelDelta(),
                           wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                           wheel->inverted(), wheel->source());
        passed.setAccepted(true);
        QCoreApplication::sendEvent(up, &passed);
        if (passed.isAccepted() || up->isWindow()) {
            break;
        }
    }
    return true;
}

}  // namespace nelvo
