#pragma once

#include "core/session/app_session.h"
#include "features/notifications/domain/notification_ui_preferences.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class NotificationPreferencesLocalDataSource;
class NotificationPreferencesRemoteDataSource;
class NotificationPreferencesUploader;

// Where a user's notification preferences live: on the device, per tenant and user, and in the
// user's account at the service. The newer copy wins a load.
class NotificationPreferencesRepository {
public:
    NotificationPreferencesRepository(std::shared_ptr<NotificationPreferencesLocalDataSource> local,
                                      std::shared_ptr<NotificationPreferencesRemoteDataSource> remote);
    ~NotificationPreferencesRepository();

    // The device copy; signed in, merged with the service copy: a strictly newer service copy
    // wins, otherwise the device copy stays; the winner is written to the device, and a strictly
    // newer device copy is sent to the service without waiting. `stillCurrent` is asked before
    // anything is written: a save that happened while the service was read must not be
    // overwritten by this older load.
    QCoro::Task<NotificationUIPreferences> load(std::optional<AppSession> session,
                                                std::function<bool()> stillCurrent = {});
    // Written to the device (a refusal throws); signed in, also sent to the service without waiting.
    QCoro::Task<NotificationUIPreferences> save(std::string localeCode, NotificationUIPreferences preferences,
                                                std::optional<AppSession> session);

private:
    std::shared_ptr<NotificationPreferencesLocalDataSource> local_;
    std::shared_ptr<NotificationPreferencesRemoteDataSource> remote_;
    std::shared_ptr<NotificationPreferencesUploader> uploader_;
};

}  // namespace nelvo
