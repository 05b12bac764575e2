/*
 * Reads and writes the service copy of the preferences, and queues uploads so that they go out one
 * after another. The uploader's send leaves a record in a queue it shares with the drain
 * coroutine, which keeps writing until nothing waits.
 */
#include "features/notifications/data/notification_preferences_remote_data_source.h"

#include "core/async/start_guarded.h"

namespace nelvo {

NotificationPreferencesRemoteDataSource::NotificationPreferencesRemoteDataSource(
    std::shared_ptr<NelvoApiClient> client)
    : remote_(std::move(client), "NotificationPreferencesRemote") {}

QCoro::Task<std::optional<NotificationUIPreferences>> NotificationPreferencesRemoteDataSource::read(
    AppSession session) const {
    auto reading = remote_.read<NotificationUIPreferences>(
        std::move(session), "notification_ui_preferences",
        [](const Json& json) { return NotificationUIPreferences::fromJson(json); });
    co_return co_await std::move(reading);
}

QCoro::Task<void> NotificationPreferencesRemoteDataSource::write(std::string localeCode,
                                                                 NotificationUIPreferences preferences,
                                                                 AppSession session) const {
    Json body{{"locale", localeCode}, {"notification_ui_preferences", preferences.toJson()}};
    auto writing = remote_.write(std::move(body), std::move(session));
    co_await std::move(writing);
}

NotificationPreferencesUploader::NotificationPreferencesUploader(
    std::shared_ptr<NotificationPreferencesRemoteDataSource> remote)
    : remote_(std::move(remote)) {}

void NotificationPreferencesUploader::send(std::string localeCode, NotificationUIPreferences preferences,
                                           AppSession session) {
    // Replaces a record that is still waiting. If B and then C arrive while A is being written, B
    // is dropped and the service receives A, then C.
    queue_->next = Pending{std::move(localeCode), std::move(preferences), std::move(session)};
    if (queue_->inFlight) {
        return;
    }
    // Set before drain starts, since a QCoro task runs at once up to its first suspension and may
    // already have cleared the flag by the time this call returns.
    queue_->inFlight = true;
    startGuarded(nullptr, drain(remote_, queue_), {}, {}, "notification_preferences.upload");
}

// Static, with both pointers held by value, so a running upload does not depend on the uploader
// still existing.
QCoro::Task<void> NotificationPreferencesUploader::drain(
    std::shared_ptr<NotificationPreferencesRemoteDataSource> remote, std::shared_ptr<Queue> queue) {
    while (queue->next) {
        Pending sending = std::move(*queue->next);
        // Moving the record out leaves the optional engaged, so it is emptied here. Doing so after
        // the await would discard a record that send queued meanwhile.
        queue->next.reset();
        auto writing = remote->write(std::move(sending.localeCode), std::move(sending.preferences),
                                     std::move(sending.session));
        co_await std::move(writing);
    }
    queue->inFlight = false;
}

}  // namespace nelvo
