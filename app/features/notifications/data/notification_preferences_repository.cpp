/*
 * Combines the device copy and the service copy of the preferences. Loading compares their
 * updatedAt times and brings the older side up to date, while saving writes the device first and
 * then hands the record to the uploader.
 */
#include "features/notifications/data/notification_preferences_repository.h"

#include "core/session/user_preference_key.h"
#include "features/notifications/data/notification_preferences_local_data_source.h"
#include "features/notifications/data/notification_preferences_remote_data_source.h"

namespace nelvo {

NotificationPreferencesRepository::NotificationPreferencesRepository(
    std::shared_ptr<NotificationPreferencesLocalDataSource> local,
    std::shared_ptr<NotificationPreferencesRemoteDataSource> remote)
    : local_(std::move(local)),
      remote_(std::move(remote)),
      uploader_(std::make_shared<NotificationPreferencesUploader>(remote_)) {}

NotificationPreferencesRepository::~NotificationPreferencesRepository() = default;

QCoro::Task<NotificationUIPreferences> NotificationPreferencesRepository::load(
    std::optional<AppSession> session, std::function<bool()> stillCurrent) {
    // Copies held by the coroutine keep these objects alive across the await, even if the
    // repository is destroyed meanwhile.
    auto local = local_;
    auto remote = remote_;
    auto uploader = uploader_;
    const QString scope = userPreferenceKey(session);
    const NotificationUIPreferences device = local->read(scope);
    if (!session) {
        co_return device;
    }
    auto reading = remote->read(*session);
    const std::optional<NotificationUIPreferences> server = co_await std::move(reading);
    if (!server) {
        co_return device;
    }
    // Equal times keep the device copy. With the service at 10:05 and the device at 10:00 the
    // service copy wins; the other way round the device copy wins and is uploaded below.
    const NotificationUIPreferences& winner = server->updatedAt.isAfter(device.updatedAt) ? *server : device;
    // When the load is outdated the caller still gets the winner, but neither side is written.
    if (stillCurrent && !stillCurrent()) {
        co_return winner;
    }
    local->write(scope, winner);
    if (device.updatedAt.isAfter(server->updatedAt)) {
        uploader->send(session->user.locale, device, *session);
    }
    co_return winner;
}

QCoro::Task<NotificationUIPreferences> NotificationPreferencesRepository::save(
    std::string localeCode, NotificationUIPreferences preferences, std::optional<AppSession> session) {
    // A throw here ends the save before the upload, so the service never gets a record the device
    // refused.
    local_->write(userPreferenceKey(session), preferences);
    if (session) {
        uploader_->send(std::move(localeCode), preferences, *session);
    }
    co_return preferences;
}

}  // namespace nelvo
