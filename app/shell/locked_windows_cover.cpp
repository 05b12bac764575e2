/*
 * Lays a painted child widget over each eligible top-level window, first over those already open
 * and then, through an application-wide event filter, over those shown later. Both paths ask
 * shouldCover before calling cover. A cover belongs to the window it hides and may be destroyed
 * with it, which is why covers_ holds QPointers that turn null by themselves.
 */
#include "shell/locked_windows_cover.h"

#include "design_system/overlay/window_overlay.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"
#include "shell/shell_icons.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace nelvo {

namespace {

class PlainWindowCover final : public WindowOverlay {
public:
    explicit PlainWindowCover(QWidget* window) : WindowOverlay(window) {
        setObjectName(QStringLiteral("lockedWindowCover"));
        // Stops mouse events the cover ignores from travelling on to the window beneath.
        setAttribute(Qt::WA_NoMousePropagation);
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), toQColor(NelvoTheme::current().tokens.background));
        // A third of the shorter side, at most 40: a window of 90 x 200 gets a 30 pixel icon.
        const double size = std::min(40.0, std::min(width(), height()) / 3.0);
        const QRectF icon(width() / 2.0 - size / 2, height() / 2.0 - size / 2, size, size);
        paintIcon(p, shellIcon(QStringLiteral("lock")), icon, NelvoGradients::brand());
    }
};

}  // namespace

LockedWindowsCover::LockedWindowsCover(QWidget* lockLayer) : QObject(lockLayer), layer_(lockLayer) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (shouldCover(window)) {
            cover(window);
        }
    }
    qApp->installEventFilter(this);
}

LockedWindowsCover::~LockedWindowsCover() {
    qApp->removeEventFilter(this);
    // Covers whose window has already gone read as null here, and deleting null does nothing.
    for (const QPointer<QWidget>& c : covers_) {
        delete c.data();
    }
}

std::vector<QWidget*> LockedWindowsCover::coveredWindows() const {
    std::vector<QWidget*> windows;
    for (const QPointer<QWidget>& c : covers_) {
        if (c) {
            windows.push_back(c->parentWidget());
        }
    }
    return windows;
}

bool LockedWindowsCover::shouldCover(const QWidget* window) const {
    if (!layer_ || !window || !window->isWindow() || !window->isVisible() || window == layer_->window()) {
        return false;
    }
    const Qt::WindowType type = window->windowType();
    if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen) {
        return false;
    }
    // The walk follows parents across window boundaries, so a dialog opened with a parent inside
    // the lock layer is recognised as belonging to it.
    for (const QObject* o = window; o != nullptr; o = o->parent()) {
        if (o == layer_) {
            return false;
        }
    }
    // A window hidden and shown again sends another Show event; this keeps it from getting a
    // second cover.
    for (const QPointer<QWidget>& c : covers_) {
        if (c && c->parentWidget() == window) {
            return false;
        }
    }
    return true;
}

void LockedWindowsCover::cover(QWidget* window) {
    covers_.push_back(new PlainWindowCover(window));
}

bool LockedWindowsCover::eventFilter(QObject* watched, QEvent* event) {
    // Qt marks a widget visible before it delivers Show, so the visibility test in shouldCover
    // already passes. The event itself is passed on and not consumed.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && shouldCover(widget)) {
            cover(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nelvo
