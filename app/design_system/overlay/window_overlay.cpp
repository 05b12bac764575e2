#include "design_system/overlay/window_overlay.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>

namespace nelvo {

WindowOverlay::WindowOverlay(QWidget* window) : QWidget(window), window_(window) {
    // A layer opened later belongs above this one.
    setProperty("nelvoFloatsAbove", true);
    if (window_) {
        setGeometry(window_->rect());
        window_->installEventFilter(this);
    }
}

bool WindowOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Resize) {
            // Only the size: every layer keeps its place, the newest on top.
            setGeometry(window_->rect());
            windowResized();
        } else if (event->type() == QEvent::ChildAdded) {
            // A widget added to the window later must not end up above the layer, unless it floats
            // above the window's content itself: a layer opened later (a sheet over a sheet) or a
            // notice. Asked once the child is built, so its kind is known.
            QPointer<QObject> added = static_cast<QChildEvent*>(event)->child();
            QMetaObject::invokeMethod(
                this,
                [this, added] {
                    if (!added || !added->property("nelvoFloatsAbove").toBool()) {
                        raise();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace nelvo
