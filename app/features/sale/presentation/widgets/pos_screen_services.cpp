/*
 * Routes warnings to the screen's own callback or else to the notification service, and fills the
 * services from a container.
 */
#include "features/sale/presentation/widgets/pos_screen_services.h"

#include "core/errors/central_error_handler.h"
#include "features/notifications/notifications.h"
#include "settings/presentation/format_context_provider.h"

namespace nelvo {

void PosScreenServices::warn(const QString& title, const QString& message) const {
    if (showWarning) {
        showWarning(title, message);
    } else {
        NotificationService::showWarning(title, message);
    }
}

PosScreenServices posScreenServicesFor(ProviderContainer* container) {
    PosScreenServices services;
    // A null container leaves the default format and an empty `reportError`; `showWarning` stays
    // empty either way, so warn() uses notifications.
    if (container) {
        services.reportError = centralErrorHandler(container);
        services.format = container->read(formatContextProvider);
    }
    return services;
}

}  // namespace nelvo
