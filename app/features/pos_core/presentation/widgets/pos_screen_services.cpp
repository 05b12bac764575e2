/*
 * Sends a warning to the showWarning callback when one is set, and otherwise to the shared
 * NotificationService, never both.
 */
#include "features/pos_core/presentation/widgets/pos_screen_services.h"

#include "features/notifications/presentation/notification_service.h"

namespace nelvo {

void PosScreenServices::warn(const QString& title, const QString& message) const {
    if (showWarning) {
        showWarning(title, message);
    } else {
        NotificationService::showWarning(title, message);
    }
}

}  // namespace nelvo
