/*
 * Reconciles the device and service copies of the preferences in two coroutines. Both address the
 * device record through userPreferenceKey, write it before they return, and hand the push to the
 * service to startGuarded rather than awaiting it, so a result never waits for an upload.
 */
#include "features/shortcuts/data/shortcuts_repository.h"

#include "core/async/start_guarded.h"
#include "core/session/user_preference_key.h"
#include "features/shortcuts/data/shortcuts_local_data_source.h"
#include "features/shortcuts/data/shortcuts_remote_data_source.h"

namespace nelvo {

ShortcutsRepository::ShortcutsRepository(std::shared_ptr<ShortcutsLocalDataSource> local,
                                         std::shared_ptr<ShortcutsRemoteDataSource> remote)
    : local_(std::move(local)), remote_(std::move(remote)) {}

QCoro::Task<UserShortcutsPreferences> ShortcutsRepository::load(std::optional<AppSession> session) {
    // Copies of the shared pointers keep both sources alive across the co_await below; past that
    // point no member is touched.
    auto local = local_;
    auto remote = remote_;
    const QString userKey = userPreferenceKey(session);
    const UserShortcutsPreferences device = local->read(userKey);
    if (!session) {
        co_return device;
    }
    auto reading = remote->read(*session);
    const std::optional<UserShortcutsPreferences> server = co_await std::move(reading);
    // Without a service copy there is nothing to compare, so the device record is not rewritten.
    if (!server) {
        co_return device;
    }
    // On equal timestamps the device copy wins here and the push below is skipped too, as both
    // tests are strict.
    const UserShortcutsPreferences& winner = server->updatedAt.isAfter(device.updatedAt) ? *server : device;
    local->write(userKey, winner);
    if (device.updatedAt.isAfter(server->updatedAt)) {
        std::optional<std::string> locale;
        // An empty locale is passed on as no value, not as an empty string.
        if (!session->user.locale.empty()) {
            locale = session->user.locale;
        }
        startGuarded(nullptr, remote->write(std::move(locale), device, *session), {}, {},
                     "shortcuts.push_device_copy");
    }
    co_return winner;
}

QCoro::Task<UserShortcutsPreferences> ShortcutsRepository::save(std::string localeCode,
                                                                UserShortcutsPreferences prefs,
                                                                std::optional<AppSession> session) {
    local_->write(userPreferenceKey(session), prefs);
    if (session) {
        // prefs is passed without a move because the co_return below still needs it.
        startGuarded(nullptr, remote_->write(std::move(localeCode), prefs, *session), {}, {},
                     "shortcuts.push_change");
    }
    co_return prefs;
}

}  // namespace nelvo
