#include "features/auth/presentation/session_expiry.h"

#include "features/auth/presentation/auth_controller.h"

namespace nelvo {

NelvoExceptionHandler::Navigate sessionExpiryNavigate(ProviderContainer& container,
                                                      NelvoExceptionHandler::Navigate navigate) {
    return [container = &container, navigate = std::move(navigate)](const QString& location) {
        if (location == QStringLiteral("/login") && !container->isDisposed()) {
            // Signed out in memory at once; the store is cleared in the background.
            container->notifier(authControllerProvider)->handleSessionExpired();
        }
        if (navigate) {
            navigate(location);
        }
    };
}

}  // namespace nelvo
