#pragma once

#include "platform/preferences_store.h"
#include "settings/domain/app_settings.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace nelvo {

// The application settings in the preferences store, as one JSON text under "nelvo_pos.settings".
class SettingsLocalDataSource {
public:
    static inline const QString kKey = QStringLiteral("nelvo_pos.settings");

    explicit SettingsLocalDataSource(std::shared_ptr<PreferencesStore> store);
    virtual ~SettingsLocalDataSource() = default;

    // The stored settings; nothing or an empty text gives the defaults. Text that is not a JSON
    // object, or holds a value of the wrong type, fails with JsonDecodeError.
    virtual QCoro::Task<AppSettings> read();
    virtual QCoro::Task<void> write(AppSettings settings);

private:
    std::shared_ptr<PreferencesStore> store_;
};

}  // namespace nelvo
