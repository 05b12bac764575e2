/*
 * Passes reads and writes of the preferences to the shared remote helper, adding the JSON
 * conversion.
 */
#include "features/shortcuts/data/shortcuts_remote_data_source.h"

namespace nelvo {

ShortcutsRemoteDataSource::ShortcutsRemoteDataSource(std::shared_ptr<NelvoApiClient> client)
    : remote_(std::move(client), "ShortcutsRemote") {}

// The session is taken by value so the coroutine owns it while suspended; a reference could
// outlive the caller's object.
QCoro::Task<std::optional<UserShortcutsPreferences>> ShortcutsRemoteDataSource::read(
    AppSession session) const {
    auto reading = remote_.read<UserShortcutsPreferences>(
        std::move(session), "shortcut_preferences",
        [](const Json& json) { return UserShortcutsPreferences::fromJson(json); });
    co_return co_await std::move(reading);
}

QCoro::Task<void> ShortcutsRemoteDataSource::write(std::optional<std::string> localeCode,
                                                   UserShortcutsPreferences prefs, AppSession session) const {
    // An absent locale is sent as an explicit null, not left out of the body.
    Json body{{"locale", localeCode ? Json(*localeCode) : Json(nullptr)},
              {"shortcut_preferences", prefs.toJson()}};
    auto writing = remote_.write(std::move(body), std::move(session));
    co_await std::move(writing);
}

}  // namespace nelvo
