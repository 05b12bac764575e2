#pragma once

#include "features/notifications/domain/notification_action.h"
#include "features/notifications/domain/notification_type.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace nelvo {

class NotificationQueueController;

// The one application-wide way to show and dismiss in-app notifications, callable from anywhere.
// It forwards to the queue the root application attaches; while none is attached every call does
// nothing and the show operations return "".
class NotificationService {
public:
    NotificationService() = delete;

    // The root application attaches its queue (null detaches).
    static void attach(NotificationQueueController* queue);
    static NotificationQueueController* attached();

    static QString show(const QString& title, const QString& message, NotificationType type,
                        NotificationPriority priority, std::function<void()> onTap = {},
                        std::optional<NotificationAction> action = std::nullopt,
                        std::optional<std::chrono::milliseconds> duration = std::nullopt);
    // Success, normal priority.
    static QString showSuccess(const QString& title, const QString& message,
                               std::optional<NotificationAction> action = std::nullopt,
                               std::optional<std::chrono::milliseconds> duration = std::nullopt);
    // Error, high priority.
    static QString showError(const QString& title, const QString& message,
                             std::optional<NotificationAction> action = std::nullopt);
    static QString showInfo(const QString& title, const QString& message);
    static QString showWarning(const QString& title, const QString& message);
    static void dismiss(const QString& id);
    static void dismissAll();
};

}  // namespace nelvo
