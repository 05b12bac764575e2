#pragma once

#include "core/session/app_session.h"
#include "core/session/user_preferences_remote.h"
#include "features/notifications/domain/notification_ui_preferences.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class NelvoApiClient;

// The service copy of a user's notification preferences: "notification_ui_preferences" of the
// user in GET "/auth/me", written with PUT "/auth/preferences".
class NotificationPreferencesRemoteDataSource {
public:
    explicit NotificationPreferencesRemoteDataSource(std::shared_ptr<NelvoApiClient> client);

    // None when the service has no copy, answers something that does not decode (logged), or
    // cannot be reached.
    QCoro::Task<std::optional<NotificationUIPreferences>> read(AppSession session) const;
    // Best effort: every failure is dropped; the next save or load brings the service up to date.
    QCoro::Task<void> write(std::string localeCode, NotificationUIPreferences preferences,
                            AppSession session) const;

private:
    UserPreferencesRemote remote_;
};

// Sends the records to the service one at a time: while a PUT is in flight only the latest record
// waits, so a slider drag sends at most two and the service never ends on an older value.
class NotificationPreferencesUploader {
public:
    explicit NotificationPreferencesUploader(std::shared_ptr<NotificationPreferencesRemoteDataSource> remote);

    void send(std::string localeCode, NotificationUIPreferences preferences, AppSession session);

private:
    struct Pending {
        std::string localeCode;
        NotificationUIPreferences preferences;
        AppSession session;
    };
    struct Queue {
        bool inFlight = false;
        std::optional<Pending> next;
    };
    static QCoro::Task<void> drain(std::shared_ptr<NotificationPreferencesRemoteDataSource> remote,
                                   std::shared_ptr<Queue> queue);

    std::shared_ptr<NotificationPreferencesRemoteDataSource> remote_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace nelvo
