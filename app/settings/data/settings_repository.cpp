/*
 * Puts the device's copy of the settings first and treats the service as a follower: loading reads
 * locally, and saving contacts the service after the local write.
 */
#include "settings/data/settings_repository.h"

namespace nelvo {

namespace {

// Runs the sync to its end on its own; `remote` lives until then.
QCoro::Task<void> detachedSync(std::shared_ptr<SettingsRemoteDataSource> remote, AppSettings settings) {
    auto sync = remote->sync(std::move(settings));
    co_await std::move(sync);
}

}  // namespace

SettingsRepository::SettingsRepository(std::shared_ptr<SettingsLocalDataSource> local,
                                       std::shared_ptr<SettingsRemoteDataSource> remote)
    : local_(std::move(local)), remote_(std::move(remote)) {}

QCoro::Task<AppSettings> SettingsRepository::load() {
    auto read = local_->read();
    co_return co_await std::move(read);
}

QCoro::Task<AppSettings> SettingsRepository::save(AppSettings settings) {
    auto write = local_->write(settings);
    // A failed write throws here, so the sync below is not started for settings that were not
    // stored.
    co_await std::move(write);
    // The returned task is dropped on purpose: a QCoro task starts when called and runs on without
    // its Task object.
    detachedSync(remote_, settings);
    co_return settings;
}

}  // namespace nelvo
