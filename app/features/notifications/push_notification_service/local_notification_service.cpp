/*
 * Gives the process one shared notification service, which prepares the toast identity on Windows
 * and passes taps on desktop notifications to a callback.
 */
#include "features/notifications/push_notification_service/local_notification_service.h"

#include "platform/notifications/desktop_notification_taps.h"

#ifdef _WIN32
#include "platform/notifications/toast_setup_win32.h"
#endif

#include <QCoreApplication>
#include <QPointer>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#endif

#include <stdexcept>

namespace nelvo {

namespace {

class PlatformLocalNotifications final : public LocalNotificationService {
public:
    void initialize(const LocalNotificationSettings& settings, std::function<void(QString)> onTap) override {
#ifdef _WIN32
        const std::wstring failure = prepareToastIdentity(settings.appUserModelId.toStdWString());
        // Thrown before the tap listener is touched, so a callback from an earlier call stays in
        // place.
        if (!failure.empty()) {
            throw std::runtime_error(QString::fromStdWString(failure).toStdString());
        }
#else
        (void)settings;
#endif
        // The listener goes with the application, before the bus it listens on.
        if (!taps_ && QCoreApplication::instance()) {
            taps_ = new DesktopNotificationTaps(QCoreApplication::instance());
#ifdef Q_OS_LINUX
            // A desktop without a session bus shows no notifications, so there are no taps to miss.
            (void)taps_->listen(QDBusConnection::sessionBus());
#endif
        }
        if (taps_) {
            // A later initialize reuses the listener and hands it the new callback. Without an
            // application object there is no listener, and the call still returns normally.
            taps_->setOnTap([onTap = std::move(onTap)](const QString& payload) {
                if (onTap) {
                    onTap(payload);
                }
            });
        }
    }

private:
    // Turns null when the application object deletes the listener, so it does not dangle.
    QPointer<DesktopNotificationTaps> taps_;
};

}  // namespace

std::shared_ptr<LocalNotificationService> LocalNotificationService::platform() {
    // Built on first use; later calls share the same object and with it the one listener.
    static const auto shared = std::make_shared<PlatformLocalNotifications>();
    return shared;
}

}  // namespace nelvo
