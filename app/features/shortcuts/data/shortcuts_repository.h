#pragma once

#include "core/session/app_session.h"
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class ShortcutsLocalDataSource;
class ShortcutsRemoteDataSource;

// Where a user's shortcut preferences live: on the device, per tenant and user, and in the user's
// profile at the service. The newer copy wins a load.
class ShortcutsRepository {
public:
    ShortcutsRepository(std::shared_ptr<ShortcutsLocalDataSource> local,
                        std::shared_ptr<ShortcutsRemoteDataSource> remote);

    // The device copy; signed in, merged with the service copy: a strictly newer service copy
    // replaces the device copy, otherwise the device copy stays; the winner is written to the device,
    // and a strictly newer device copy is sent to the service without waiting.
    QCoro::Task<UserShortcutsPreferences> load(std::optional<AppSession> session);
    // Written to the device; signed in, also sent to the service without waiting.
    QCoro::Task<UserShortcutsPreferences> save(std::string localeCode, UserShortcutsPreferences prefs,
                                               std::optional<AppSession> session);

private:
    std::shared_ptr<ShortcutsLocalDataSource> local_;
    std::shared_ptr<ShortcutsRemoteDataSource> remote_;
};

}  // namespace nelvo
