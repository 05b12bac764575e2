#pragma once

#include <QString>

#include <array>

namespace nelvo {

// Kinds of in-app notification; the name of each is its key in the preferences.
enum class NotificationType { success, error, warning, info, loading, custom };
inline constexpr std::array<NotificationType, 6> kAllNotificationTypes = {
    NotificationType::success, NotificationType::error,   NotificationType::warning,
    NotificationType::info,    NotificationType::loading, NotificationType::custom,
};

// Only the position (0 to 3) matters: it is compared with the preferences' threshold.
enum class NotificationPriority { low, normal, high, critical };

QString notificationTypeName(NotificationType type);

}  // namespace nelvo
