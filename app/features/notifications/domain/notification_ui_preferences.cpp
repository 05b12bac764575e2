#include "features/notifications/domain/notification_ui_preferences.h"

#include <algorithm>

namespace nelvo {

bool NotificationUIPreferences::isEnabledFor(NotificationType type, NotificationPriority priority) const {
    const int threshold = std::clamp(priorityThreshold, 0, 3);
    return enabledTypes.contains(notificationTypeName(type)) && static_cast<int>(priority) >= threshold;
}

int NotificationUIPreferences::durationFor(NotificationType type) const {
    return durationByType.value(notificationTypeName(type), defaultDurationSeconds);
}

int NotificationUIPreferences::stackLimit() const {
    return std::clamp(maxStackCount, 1, 8);
}

std::optional<std::chrono::milliseconds> resolvedNotificationDuration(
    const std::optional<std::chrono::milliseconds>& entryDuration, NotificationType type,
    const NotificationUIPreferences& preferences) {
    if (entryDuration) {
        if (*entryDuration < std::chrono::seconds(1)) {
            return std::nullopt;
        }
        return entryDuration;
    }
    const int seconds = preferences.durationFor(type);
    if (seconds <= 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

}  // namespace nelvo
