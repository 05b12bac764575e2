#include "features/notifications/push_notification_service/local_notification_service.h"

#ifdef _WIN32
#include "platform/notifications/toast_setup_win32.h"
#endif

#include <stdexcept>

namespace nelvo {

namespace {

class PlatformLocalNotifications final : public LocalNotificationService {
public:
    void initialize(const LocalNotificationSettings& settings, std::function<void(QString)> onTap) override {
        onTap_ = std::move(onTap);
#ifdef _WIN32
        const std::wstring failure = prepareToastIdentity(settings.appUserModelId.toStdWString());
        if (!failure.empty()) {
            throw std::runtime_error(QString::fromStdWString(failure).toStdString());
        }
#else
        (void)settings;
#endif
    }

private:
    std::function<void(QString)> onTap_;
};

}  // namespace

std::shared_ptr<LocalNotificationService> LocalNotificationService::platform() {
    static const auto shared = std::make_shared<PlatformLocalNotifications>();
    return shared;
}

}  // namespace nelvo
