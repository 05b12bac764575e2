#include "features/security/presentation/security_app_lock.h"

#include "core/state/state.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_lock_cover.h"

namespace nelvo {

void SecurityAppLockPort::handleLifecycleState(AppLifecycleState state) {
    if (!container_->isDisposed()) {
        container_->notifier(securityControllerProvider)->handleLifecycleState(state);
    }
}

void SecurityAppLockPort::markInteraction() {
    if (!container_->isDisposed()) {
        container_->notifier(securityControllerProvider)->markInteraction();
    }
}

QWidget* SecurityAppLockPort::createLockOverlay() {
    return new SecurityLockCover(container_, AppLockPort::createLockOverlay());
}

void attachAppLock(ProviderContainer& container) {
    container.overrideWith(appLockPortProvider, [](Ref& ref) -> std::shared_ptr<AppLockPort> {
        return std::make_shared<SecurityAppLockPort>(ref.container());
    });
}

}  // namespace nelvo
