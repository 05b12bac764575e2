/*
 * Turns mouse and hover events into signals; a release outside the widget emits nothing, so
 * dragging off before letting go cancels the click.
 */
#include "shell/pressable_widget.h"

#include <QMouseEvent>

namespace nelvo {

void PressableWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void PressableWidget::enterEvent(QEnterEvent* /*event*/) {
    hovered_ = true;
    update();
    emit entered();
}

void PressableWidget::leaveEvent(QEvent* /*event*/) {
    hovered_ = false;
    update();
    emit left();
}

}  // namespace nelvo
