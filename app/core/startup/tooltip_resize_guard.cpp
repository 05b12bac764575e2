#include "core/startup/tooltip_resize_guard.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace nelvo {

TooltipResizeGuard& TooltipResizeGuard::instance() {
    static TooltipResizeGuard* guard = new TooltipResizeGuard;  // lives until the process ends
    return *guard;
}

void TooltipResizeGuard::ensureRegistered() {
    if (registered_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::instance()->installEventFilter(this);
    registered_ = true;
}

void TooltipResizeGuard::didChangeMetrics() {
    if (!QToolTip::isVisible()) {
        return;
    }
    QToolTip::hideText();
    // hideText lets the tip fade out where it stands; after a resize it must go at once.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible()) {
            window->hide();
        }
    }
}

bool TooltipResizeGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::ScreenChangeInternal) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // The tooltip is a window of its own; its own resizes are not a change of metrics.
        if (widget != nullptr && widget->isWindow() && widget->windowType() != Qt::ToolTip) {
            didChangeMetrics();
        }
    }
    return false;
}

}  // namespace nelvo
