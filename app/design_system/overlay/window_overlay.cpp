#include "design_system/overlay/window_overlay.h"

#include "design_system/overlay/window_cover.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace nelvo {

namespace {

quint64 nextOpening() {
    static quint64 opened = 0;
    return ++opened;
}

}  // namespace

WindowOverlay::WindowOverlay(QWidget* window) : QWidget(window), window_(window), opened_(nextOpening()) {
    // A layer opened later belongs above this one.
    setProperty("nelvoFloatsAbove", true);
    if (window_) {
        setGeometry(window_->rect());
        window_->installEventFilter(this);
    }
}

void WindowOverlay::restack(QWidget* window) {
    if (!window) {
        return;
    }
    std::vector<WindowOverlay*> layers;
    std::vector<WindowOverlay*> covers;
    std::vector<QWidget*> notices;
    for (QObject* child : window->children()) {
        if (auto* layer = qobject_cast<WindowOverlay*>(child)) {
            (child->property(kCoversWindowProperty).toBool() ? covers : layers).push_back(layer);
        } else if (child->isWidgetType() && child->property("nelvoFloatsAbove").toBool()) {
            notices.push_back(static_cast<QWidget*>(child));
        }
    }
    const auto inOpeningOrder = [](const WindowOverlay* a, const WindowOverlay* b) {
        return a->opened_ < b->opened_;
    };
    std::sort(layers.begin(), layers.end(), inOpeningOrder);
    std::sort(covers.begin(), covers.end(), inOpeningOrder);
    for (WindowOverlay* layer : layers) {
        layer->raise();
    }
    for (QWidget* notice : notices) {
        notice->raise();
    }
    // A cover (the lock screen) stays above whatever opens while it is up, notices included.
    for (WindowOverlay* cover : covers) {
        cover->raise();
    }
}

bool isCoveredByAnother(QWidget* window, const QWidget* layer) {
    if (!window) {
        return false;
    }
    for (QObject* child : window->children()) {
        if (child != layer && child->isWidgetType() && child->property(kCoversWindowProperty).toBool() &&
            static_cast<QWidget*>(child)->isVisible()) {
            return true;
        }
    }
    return false;
}

WindowOverlay* WindowOverlay::topLayer(QWidget* window, const QWidget* except) {
    WindowOverlay* top = nullptr;
    if (!window) {
        return top;
    }
    for (QObject* child : window->children()) {
        auto* layer = qobject_cast<WindowOverlay*>(child);
        if (layer && layer != except && layer->isVisible() && (!top || layer->opened_ > top->opened_)) {
            top = layer;
        }
    }
    return top;
}

void WindowOverlay::handBackFocus(QWidget* focusedBefore) {
    if (focusedBefore && !isAncestorOf(focusedBefore) && focusedBefore->isVisible()) {
        focusedBefore->setFocus(Qt::OtherFocusReason);
    } else if (WindowOverlay* beneath = topLayer(window_, this)) {
        beneath->takeFocus();
    }
}

bool WindowOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Resize) {
            // Only the size: every layer keeps its place, the newest on top.
            setGeometry(window_->rect());
            windowResized();
        } else if (event->type() == QEvent::ChildAdded) {
            // A widget added to the window later must not end up above the layers, unless it floats
            // above the window's content itself: a layer opened later (a sheet over a sheet) or a
            // notice. Asked once the child is built, so its kind is known, and only of a child
            // that stayed: a dialog made with the window as its parent and then shown in a layer
            // of its own has moved there, and the layers keep their order.
            QPointer<QObject> added = static_cast<QChildEvent*>(event)->child();
            QPointer<QWidget> window = window_;
            QMetaObject::invokeMethod(
                this,
                [added, window] {
                    // While a cover is up, nothing that opens stands above it.
                    if (added && window && added->parent() == window && added->isWidgetType() &&
                        !static_cast<QWidget*>(added.data())->isWindow() &&
                        (!added->property("nelvoFloatsAbove").toBool() ||
                         isCoveredByAnother(window, static_cast<QWidget*>(added.data())))) {
                        restack(window);
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace nelvo
