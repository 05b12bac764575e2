#include "design_system/overlay/window_overlay.h"

#include <QEvent>

namespace nelvo {

WindowOverlay::WindowOverlay(QWidget* window) : QWidget(window), window_(window) {
    if (window_) {
        setGeometry(window_->rect());
        window_->installEventFilter(this);
    }
}

bool WindowOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Resize) {
            setGeometry(window_->rect());
            raise();
            windowResized();
        } else if (event->type() == QEvent::ChildAdded) {
            // A widget added to the window later must not end up above the layer.
            QMetaObject::invokeMethod(
                this, [this] { raise(); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace nelvo
