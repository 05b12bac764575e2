#include "features/shortcuts/data/shortcuts_remote_data_source.h"

#include "core/network/nelvo_api_client.h"
#include "core/session/session_api_call.h"

namespace nelvo {

ShortcutsRemoteDataSource::ShortcutsRemoteDataSource(std::shared_ptr<NelvoApiClient> client)
    : client_(std::move(client)) {}

QCoro::Task<std::optional<UserShortcutsPreferences>> ShortcutsRemoteDataSource::read(
    AppSession session) const {
    auto client = client_;
    try {
        // Made before it is awaited: GCC 12 destroys the temporaries of a co_await expression twice.
        auto request = client->getJson(QStringLiteral("auth/me"), apiCallFor(session));
        const Json answer = co_await std::move(request);
        const auto user = answer.find("user");
        if (user == answer.end() || !user->is_object()) {
            co_return std::nullopt;
        }
        const auto prefs = user->find("shortcut_preferences");
        if (prefs == user->end() || !prefs->is_object()) {
            co_return std::nullopt;
        }
        co_return UserShortcutsPreferences::fromJson(*prefs);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> ShortcutsRemoteDataSource::write(std::optional<std::string> localeCode,
                                                   UserShortcutsPreferences prefs, AppSession session) const {
    auto client = client_;
    try {
        Json body{{"locale", localeCode ? Json(*localeCode) : Json(nullptr)},
                  {"shortcut_preferences", prefs.toJson()}};
        auto request =
            client->putJson(QStringLiteral("auth/preferences"), std::move(body), apiCallFor(session));
        co_await std::move(request);
    } catch (...) {
        // Offline, refused or failed: dropped on purpose (see the header).
    }
}

}  // namespace nelvo
