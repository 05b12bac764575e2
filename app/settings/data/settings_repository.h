#pragma once

#include "settings/data/settings_local_data_source.h"
#include "settings/data/settings_remote_data_source.h"
#include "settings/domain/app_settings.h"

#include <QCoroTask>

#include <memory>

namespace nelvo {

class SettingsRepository {
public:
    SettingsRepository(std::shared_ptr<SettingsLocalDataSource> local,
                       std::shared_ptr<SettingsRemoteDataSource> remote);

    QCoro::Task<AppSettings> load();
    // Stores the settings on this device, then starts the language sync without waiting for it;
    // gives the settings back. Only a failed local write fails the save.
    QCoro::Task<AppSettings> save(AppSettings settings);

private:
    std::shared_ptr<SettingsLocalDataSource> local_;
    std::shared_ptr<SettingsRemoteDataSource> remote_;
};

}  // namespace nelvo
