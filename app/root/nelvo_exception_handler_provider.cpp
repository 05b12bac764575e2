#include "core/root/app_navigation.h"

#include "core/state/ref.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/auth/presentation/session_expiry.h"

namespace nelvo {

// Defined here, beside the root application, because showing an error and signing out take the
// design system and the sign-in feature, which core code must not reach.
const Provider<std::shared_ptr<NelvoExceptionHandler>> nelvoExceptionHandlerProvider{
    "nelvoExceptionHandlerProvider", [](Ref& ref) {
        std::shared_ptr<AppNavigator> navigator = ref.read(appNavigatorProvider);
        auto showError = [](const QString& message) { NelvoToast::error(nullptr, message); };
        return std::make_shared<NelvoExceptionHandler>(
            showError, sessionExpiryNavigate(ref.container(), [navigator](const QString& location) {
                navigator->go(location);
            }));
    }};

}  // namespace nelvo
