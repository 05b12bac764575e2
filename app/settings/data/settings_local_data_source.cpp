#include "settings/data/settings_local_data_source.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"

namespace nelvo {

SettingsLocalDataSource::SettingsLocalDataSource(std::shared_ptr<PreferencesStore> store)
    : store_(std::move(store)) {}

QCoro::Task<AppSettings> SettingsLocalDataSource::read() {
    const std::optional<QString> text = store_->getString(kKey);
    if (!text || text->isEmpty()) {
        co_return AppSettings::defaults();
    }
    const std::optional<Json> json = tryParseJson(text->toStdString());
    if (!json) {
        throw JsonDecodeError("", "the stored settings are not JSON");
    }
    co_return AppSettings::fromJson(*json);
}

QCoro::Task<void> SettingsLocalDataSource::write(AppSettings settings) {
    store_->setString(kKey, QString::fromStdString(settings.toJson().dump()));
    co_return;
}

}  // namespace nelvo
