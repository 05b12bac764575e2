#pragma once

#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "core/time/clock.h"
#include "features/notifications/domain/notification_ui_preferences.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// The time that stamps every change of the notification preferences; tests fix it.
inline const Provider<const Clock*> notificationPreferencesClockProvider{
    "notificationPreferencesClockProvider", [](Ref&) -> const Clock* { return &SystemClock::shared(); }};

// The signed-in user's notification preferences (the device's anonymous ones when signed out),
// loaded again whenever the session changes. Every save is stamped, shown at once, written to the
// device and sent to the service without waiting.
class NotificationPreferencesController final
    : public AsyncNotifier<NotificationUIPreferences>,
      public std::enable_shared_from_this<NotificationPreferencesController> {
public:
    using Change = std::function<NotificationUIPreferences(const NotificationUIPreferences&)>;

    QCoro::Task<NotificationUIPreferences> build() override;

    // The loaded record, or the defaults while loading or after a failed first load.
    NotificationUIPreferences current() const;

    QCoro::Task<void> patch(Change change);
    QCoro::Task<void> save(NotificationUIPreferences preferences);
    QCoro::Task<void> saveProfile(QString name);
    QCoro::Task<void> applyProfile(QString name);
    QCoro::Task<void> deleteProfile(QString name);
    QCoro::Task<void> resetDefaults();
    // Text that is not JSON throws the reader's error, a value that is not an object throws
    // std::invalid_argument "Expected a JSON object.", a member of the wrong kind JsonDecodeError;
    // nothing is saved then.
    QCoro::Task<void> importJson(QString text, bool importAsProfile = false);
    // One profile's envelope when `profileName` names a stored profile, else the whole record;
    // indented by two spaces.
    QString exportJson(const std::optional<QString>& profileName = std::nullopt) const;

    // The language sent with a save: the application language unless it follows the system, else
    // the signed-in user's, else "en".
    std::string localeCode() const;

private:
    const Clock& clock() const;
    // Bumped by every save, so a load that started earlier knows it is stale.
    int saves_ = 0;
};

inline const AsyncNotifierProvider<NotificationPreferencesController>
    notificationPreferencesControllerProvider{"notificationPreferencesControllerProvider"};

// The effective record: the controller's record when it has one (the last one while it reloads),
// else the defaults. Never fails, never waits.
extern const Provider<NotificationUIPreferences> notificationPreferencesValueProvider;

}  // namespace nelvo
