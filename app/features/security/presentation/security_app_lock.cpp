/*
 * Passes the shell's lifecycle changes and presses on to the security controller, and makes the
 * lock screen. attachAppLock replaces the port's provider with a factory, so the adapter is built
 * from the container of the ref that reads it.
 */
#include "features/security/presentation/security_app_lock.h"

#include "core/state/state.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_lock_overlay.h"

namespace nelvo {

void SecurityAppLockPort::handleLifecycleState(AppLifecycleState state) {
    // Shell events can still arrive while the application shuts down; a disposed container is not
    // asked for the controller.
    if (!container_->isDisposed()) {
        container_->notifier(securityControllerProvider)->handleLifecycleState(state);
    }
}

void SecurityAppLockPort::markInteraction() {
    if (!container_->isDisposed()) {
        container_->notifier(securityControllerProvider)->markInteraction();
    }
}

QWidget* SecurityAppLockPort::createLockOverlay(const QImage& beneath) {
    return new SecurityLockOverlay(container_, beneath);
}

void attachAppLock(ProviderContainer& container) {
    container.overrideWith(appLockPortProvider, [](Ref& ref) -> std::shared_ptr<AppLockPort> {
        return std::make_shared<SecurityAppLockPort>(ref.container());
    });
}

}  // namespace nelvo
