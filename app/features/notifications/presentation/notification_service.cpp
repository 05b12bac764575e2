/*
 * The static calls forward to one process-wide queue pointer that attach() sets and the other
 * methods read through attached(). show() is the single way into the queue for new notifications:
 * the typed helpers only fix a type and a priority and then go through it. The pointer is looked
 * up anew on each call, so a queue that is attached, replaced or destroyed between two calls is
 * noticed by the next one.
 */
#include "features/notifications/presentation/notification_service.h"

#include "features/notifications/presentation/notification_queue_controller.h"

#include <QPointer>

namespace nelvo {

namespace {

// A function-local static is built on first use, so no order of static initialisation matters.
// QPointer turns null by itself when the queue is destroyed, so calls made after that find no
// queue instead of a dangling pointer.
QPointer<NotificationQueueController>& slot() {
    static QPointer<NotificationQueueController> queue;
    return queue;
}

}  // namespace

void NotificationService::attach(NotificationQueueController* queue) {
    slot() = queue;
}

NotificationQueueController* NotificationService::attached() {
    return slot().data();
}

QString NotificationService::show(const QString& title, const QString& message, NotificationType type,
                                  NotificationPriority priority, std::function<void()> onTap,
                                  std::optional<NotificationAction> action,
                                  std::optional<std::chrono::milliseconds> duration) {
    NotificationQueueController* queue = attached();
    if (queue == nullptr) {
        return {};
    }
    return queue->show(title, message, type, priority, std::move(onTap), std::move(action), duration);
}

QString NotificationService::showSuccess(const QString& title, const QString& message,
                                         std::optional<NotificationAction> action,
                                         std::optional<std::chrono::milliseconds> duration) {
    return show(title, message, NotificationType::success, NotificationPriority::normal, {},
                std::move(action), duration);
}

QString NotificationService::showError(const QString& title, const QString& message,
                                       std::optional<NotificationAction> action) {
    // No duration is passed, so the queue receives nullopt for it.
    return show(title, message, NotificationType::error, NotificationPriority::high, {}, std::move(action));
}

QString NotificationService::showInfo(const QString& title, const QString& message) {
    return show(title, message, NotificationType::info, NotificationPriority::normal);
}

QString NotificationService::showWarning(const QString& title, const QString& message) {
    return show(title, message, NotificationType::warning, NotificationPriority::normal);
}

void NotificationService::dismiss(const QString& id) {
    if (NotificationQueueController* queue = attached()) {
        queue->dismiss(id);
    }
}

void NotificationService::dismissAll() {
    if (NotificationQueueController* queue = attached()) {
        queue->dismissAll();
    }
}

}  // namespace nelvo
