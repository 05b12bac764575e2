#include "features/shortcuts/presentation/shortcut_suspension.h"

#include "core/state/state.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"

#include <QEvent>
#include <QWidget>

namespace nelvo {

namespace {

std::shared_ptr<ShortcutsRuntimeController> runtimeOf(ProviderContainer* container) {
    if (!container || container->isDisposed()) {
        return nullptr;
    }
    return container->notifier(shortcutsRuntimeControllerProvider);
}

}  // namespace

ShortcutSuspension::ShortcutSuspension(ProviderContainer* container, QObject* owner)
    : ShortcutSuspension(runtimeOf(container), owner) {}

ShortcutSuspension::ShortcutSuspension(const std::shared_ptr<ShortcutsRuntimeController>& runtime,
                                       QObject* owner)
    : QObject(owner), runtime_(runtime) {
    watch(owner);
}

ShortcutSuspension::~ShortcutSuspension() {
    release();
}

void ShortcutSuspension::watch(QObject* owner) {
    if (owner && owner->isWidgetType()) {
        owner->installEventFilter(this);
        if (static_cast<QWidget*>(owner)->isVisible()) {
            hold();
        }
        return;
    }
    hold();
}

void ShortcutSuspension::hold() {
    if (held_) {
        return;
    }
    if (auto runtime = runtime_.lock(); runtime && runtime->isMounted()) {
        runtime->suspendHandling();
        held_ = true;
    }
}

void ShortcutSuspension::release() {
    if (!held_) {
        return;
    }
    held_ = false;
    if (auto runtime = runtime_.lock(); runtime && runtime->isMounted()) {
        runtime->resumeHandling();
    }
}

bool ShortcutSuspension::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Show) {
            hold();
        } else if (event->type() == QEvent::Hide) {
            release();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nelvo
