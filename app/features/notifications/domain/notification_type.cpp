/*
 * Gives each notification type the text name that the preferences use as a key.
 */
#include "features/notifications/domain/notification_type.h"

namespace nelvo {

QString notificationTypeName(NotificationType type) {
    switch (type) {
        case NotificationType::success:
            return QStringLiteral("success");
        case NotificationType::error:
            return QStringLiteral("error");
        case NotificationType::warning:
            return QStringLiteral("warning");
        case NotificationType::info:
            return QStringLiteral("info");
        case NotificationType::loading:
            return QStringLiteral("loading");
        case NotificationType::custom:
            // Shares the final return with values outside the enum; without a default label,
            // compilers can warn about an unhandled new type.
            break;
    }
    return QStringLiteral("custom");
}

}  // namespace nelvo
