/*
 * Bridges the sign-in page and the security controller: a derived provider reduces the
 * controller's snapshot to four flags, which are read, listened to or changed through the adapter.
 */
#include "features/auth/presentation/login_security_adapter.h"

#include "core/state/state.h"
#include "features/security/security.h"

namespace nelvo {

namespace {

// Follows the security controller; its default snapshot while that has no value.
const Provider<LoginSecurityValues> loginSecurityValuesProvider{
    "loginSecurityValuesProvider", [](Ref& ref) {
        const AsyncValue<SecuritySnapshot> state = ref.watch(securityControllerProvider);
        const SecuritySnapshot snapshot = securitySnapshotOrDefault(state);
        // These four bools are filled by position, so their order must match the fields of
        // LoginSecurityValues; a swap would still compile.
        return LoginSecurityValues{snapshot.preferences().rememberThisDevice,
                                   snapshot.capability.canCheckBiometrics,
                                   snapshot.capability.isDeviceSupported, snapshot.hasBiometricsEnabled()};
    }};

}  // namespace

LoginSecurityValues LoginSecurityAdapter::current() const {
    // Without a container the struct's defaults apply: remembering on, biometrics off.
    return container_ ? container_->read(loginSecurityValuesProvider) : LoginSecurityValues{};
}

void LoginSecurityAdapter::listen(QObject* context,
                                  std::function<void(const LoginSecurityValues&)> callback) const {
    if (container_) {
        container_->listen(loginSecurityValuesProvider, context, std::move(callback));
    }
}

QCoro::Task<void> LoginSecurityAdapter::setRememberThisDevice(bool remember) const {
    auto security = container_->notifier(securityControllerProvider);
    // Copies the current preferences and changes one field, so the others are saved as they were.
    const SecurityPreferences preferences =
        security->current().preferences().copyWith({.rememberThisDevice = remember});
    auto saving = security->updatePreferences(preferences);
    co_await std::move(saving);
}

}  // namespace nelvo
