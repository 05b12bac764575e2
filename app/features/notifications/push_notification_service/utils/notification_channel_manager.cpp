/*
 * Leaves the given service untouched, so the call has no effect however often or early it is made.
 */
#include "features/notifications/push_notification_service/utils/notification_channel_manager.h"

#include "features/notifications/push_notification_service/local_notification_service.h"

namespace nelvo {

void NotificationChannelManager::ensureDefaultChannels(LocalNotificationService& service) {
    (void)service;
}

}  // namespace nelvo
