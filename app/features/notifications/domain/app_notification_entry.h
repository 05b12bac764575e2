#pragma once

#include "core/time/date_time.h"
#include "features/notifications/domain/notification_action.h"
#include "features/notifications/domain/notification_motion_settings.h"
#include "features/notifications/domain/notification_type.h"

#include <QString>

#include <chrono>
#include <optional>

namespace nelvo {

// One queued notification.
struct AppNotificationEntry {
    QString id;
    NotificationType type = NotificationType::info;
    QString title;
    QString message;
    DateTime createdAt;
    // Copied when posted: a later change of the preferences leaves a card's motion alone.
    NotificationMotionSettings motion;
    std::optional<NotificationAction> action;
    // The caller's display time; without one the preferences decide.
    std::optional<std::chrono::milliseconds> duration;
    std::function<void()> onTap;
};

}  // namespace nelvo
