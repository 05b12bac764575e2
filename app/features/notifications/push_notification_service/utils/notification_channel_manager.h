#pragma once

namespace nelvo {

class LocalNotificationService;

// Notification channels exist only on platforms this program does not run on; on the desktop
// there is nothing to create.
class NotificationChannelManager {
public:
    static void ensureDefaultChannels(LocalNotificationService& service);
};

}  // namespace nelvo
