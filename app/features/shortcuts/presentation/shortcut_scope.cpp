#include "features/shortcuts/presentation/shortcut_scope.h"

#include "core/state/state.h"

namespace nelvo {

ShortcutScope::ShortcutScope(ProviderContainer* container, ShortcutScopeConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
    if (container != nullptr && !container->isDisposed()) {
        controller_ = container->notifier(shortcutsRuntimeControllerProvider);
    }
    registerNow();
}

ShortcutScope::~ShortcutScope() {
    if (auto controller = controller_.lock(); controller && controller->isMounted()) {
        controller->unregisterScope(config_.registrationId, token_);
    }
}

void ShortcutScope::update(ShortcutScopeConfig config) {
    auto controller = controller_.lock();
    if (controller && controller->isMounted() && config.registrationId != config_.registrationId) {
        controller->unregisterScope(config_.registrationId, token_);
    }
    config_ = std::move(config);
    registerNow();
}

void ShortcutScope::registerNow() {
    auto controller = controller_.lock();
    if (!controller || !controller->isMounted()) {
        return;
    }
    token_ = controller->registerScope(config_.registrationId, config_.scopeId, config_.priority,
                                       config_.handlers, config_.featuredActionIds);
}

}  // namespace nelvo
