/*
 * Both overrides pass the title and message on to NotificationService and drop the returned id, so
 * a toast cannot be dismissed by id from here.
 */
#include "features/notifications/presentation/notification_toast_sink.h"

#include "features/notifications/presentation/notification_service.h"

namespace nelvo {

void NotificationToastSink::showSuccess(const QString& title, const QString& message) {
    NotificationService::showSuccess(title, message);
}

void NotificationToastSink::showError(const QString& title, const QString& message) {
    NotificationService::showError(title, message);
}

}  // namespace nelvo
