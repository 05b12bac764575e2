#pragma once

#include "core/session/app_session.h"
#include "core/session/user_preferences_remote.h"
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace nelvo {

class NelvoApiClient;

// The service copy of a user's shortcut preferences: "shortcut_preferences" of the user in
// GET "/auth/me", written with PUT "/auth/preferences".
class ShortcutsRemoteDataSource {
public:
    explicit ShortcutsRemoteDataSource(std::shared_ptr<NelvoApiClient> client);

    // None when the service has no copy, answers something else (logged when it does not decode),
    // or cannot be reached.
    QCoro::Task<std::optional<UserShortcutsPreferences>> read(AppSession session) const;
    // Best effort: every failure is dropped; the next change or load brings the service up to date.
    QCoro::Task<void> write(std::optional<std::string> localeCode, UserShortcutsPreferences prefs,
                            AppSession session) const;

private:
    UserPreferencesRemote remote_;
};

}  // namespace nelvo
