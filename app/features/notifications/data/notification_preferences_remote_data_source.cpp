#include "features/notifications/data/notification_preferences_remote_data_source.h"

#include "core/async/start_guarded.h"
#include "core/network/nelvo_api_client.h"
#include "core/session/session_api_call.h"

namespace nelvo {

NotificationPreferencesRemoteDataSource::NotificationPreferencesRemoteDataSource(
    std::shared_ptr<NelvoApiClient> client)
    : client_(std::move(client)) {}

QCoro::Task<std::optional<NotificationUIPreferences>> NotificationPreferencesRemoteDataSource::read(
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
        const auto prefs = user->find("notification_ui_preferences");
        if (prefs == user->end() || !prefs->is_object()) {
            co_return std::nullopt;
        }
        co_return NotificationUIPreferences::fromJson(*prefs);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> NotificationPreferencesRemoteDataSource::write(std::string localeCode,
                                                                 NotificationUIPreferences preferences,
                                                                 AppSession session) const {
    auto client = client_;
    try {
        Json body{{"locale", localeCode}, {"notification_ui_preferences", preferences.toJson()}};
        auto request =
            client->putJson(QStringLiteral("auth/preferences"), std::move(body), apiCallFor(session));
        co_await std::move(request);
    } catch (...) {
        // Offline, refused or failed: dropped on purpose (see the header).
    }
}

NotificationPreferencesUploader::NotificationPreferencesUploader(
    std::shared_ptr<NotificationPreferencesRemoteDataSource> remote)
    : remote_(std::move(remote)) {}

void NotificationPreferencesUploader::send(std::string localeCode, NotificationUIPreferences preferences,
                                           AppSession session) {
    queue_->next = Pending{std::move(localeCode), std::move(preferences), std::move(session)};
    if (queue_->inFlight) {
        return;
    }
    queue_->inFlight = true;
    startGuarded(nullptr, drain(remote_, queue_), {}, {}, "notification_preferences.upload");
}

QCoro::Task<void> NotificationPreferencesUploader::drain(
    std::shared_ptr<NotificationPreferencesRemoteDataSource> remote, std::shared_ptr<Queue> queue) {
    while (queue->next) {
        Pending sending = std::move(*queue->next);
        queue->next.reset();
        auto writing = remote->write(std::move(sending.localeCode), std::move(sending.preferences),
                                     std::move(sending.session));
        co_await std::move(writing);
    }
    queue->inFlight = false;
}

}  // namespace nelvo
