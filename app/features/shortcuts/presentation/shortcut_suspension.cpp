#include "features/shortcuts/presentation/shortcut_suspension.h"

#include "core/state/state.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"

namespace nelvo {

ShortcutSuspension::ShortcutSuspension(ProviderContainer* container, QObject* owner) : QObject(owner) {
    if (!container || container->isDisposed()) {
        return;
    }
    auto runtime = container->notifier(shortcutsRuntimeControllerProvider);
    if (runtime && runtime->isMounted()) {
        runtime->suspendHandling();
        runtime_ = runtime;
        held_ = true;
    }
}

ShortcutSuspension::~ShortcutSuspension() {
    if (!held_) {
        return;
    }
    if (auto runtime = runtime_.lock(); runtime && runtime->isMounted()) {
        runtime->resumeHandling();
    }
}

}  // namespace nelvo
