#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace nelvo {

// What the operating system's notification platform is told about the application.
struct LocalNotificationSettings {
    QString appName;
    QString appUserModelId;
    QString guid;
};

// The process-wide local notification service: prepares the platform once and reports the
// payload of a tapped notification.
class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    // Throws when the platform cannot be prepared.
    virtual void initialize(const LocalNotificationSettings& settings,
                            std::function<void(QString payload)> onTap) = 0;

    // Windows: registers the application's identity for toasts. Linux: listens for taps on the
    // desktop's notifications (DesktopNotificationTaps).
    static std::shared_ptr<LocalNotificationService> platform();
};

}  // namespace nelvo
