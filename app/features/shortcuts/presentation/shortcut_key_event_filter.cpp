#include "features/shortcuts/presentation/shortcut_key_event_filter.h"

#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace nelvo {

namespace {

bool isDialogOpen() {
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr ||
           InWindowDialogLayer::holds(QApplication::focusWidget());
}

// Whether `watched` receives the same event object further along its way: from a window to its
// widgets, or from a widget to one of its ancestors.
bool continuesDelivery(const QObject* previous, const QObject* watched) {
    if (previous == nullptr) {
        return false;
    }
    if (previous->isWindowType()) {
        return true;
    }
    const auto* previousWidget = qobject_cast<const QWidget*>(previous);
    const auto* watchedWidget = qobject_cast<const QWidget*>(watched);
    return previousWidget && watchedWidget && watchedWidget != previousWidget &&
           watchedWidget->isAncestorOf(previousWidget);
}

}  // namespace

ShortcutKeyEventFilter::ShortcutKeyEventFilter(std::shared_ptr<ShortcutsRuntimeController> controller,
                                               QObject* parent)
    : QObject(parent), controller_(std::move(controller)) {}

ShortcutKeyEventFilter* ShortcutKeyEventFilter::install(
    std::shared_ptr<ShortcutsRuntimeController> controller, QObject* owner) {
    auto* filter = new ShortcutKeyEventFilter(std::move(controller), owner);
    QCoreApplication::instance()->installEventFilter(filter);
    return filter;
}

bool ShortcutKeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    if (event == lastEvent_ && continuesDelivery(lastReceiver_.data(), watched)) {
        lastReceiver_ = watched;
        return false;
    }
    lastEvent_ = event;
    lastReceiver_ = watched;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && isDialogOpen()) {
        return false;
    }
    auto controller = controller_.lock();
    if (!controller || !controller->isMounted()) {
        return false;
    }
    if (controller->handleKeyEvent(*key)) {
        event->accept();
        return true;
    }
    return false;
}

}  // namespace nelvo
