/*
 * Keeps the application settings as a single JSON text in the preferences store. Reading falls
 * back to the defaults when nothing is stored, but damaged text is reported as an error.
 */
#include "settings/data/settings_local_data_source.h"

#include "core/json/json_decode_error.h"

namespace nelvo {

SettingsLocalDataSource::SettingsLocalDataSource(std::shared_ptr<PreferencesStore> store)
    : store_(std::move(store)) {}

QCoro::Task<AppSettings> SettingsLocalDataSource::read() {
    const std::optional<QString> text = store_->getString(kKey);
    if (!text || text->isEmpty()) {
        co_return AppSettings::defaults();
    }
    const QByteArray utf8 = text->toUtf8();
    Json json;
    try {
        json = Json::parse(utf8.constData(), utf8.constData() + utf8.size());
    } catch (const Json::parse_error& e) {
        // Translated so that callers meet the same error type for broken JSON as for a wrongly
        // typed value.
        throw JsonDecodeError("", std::string("is not JSON: ") + e.what());
    }
    co_return AppSettings::fromJson(json);
}

// Replaces the whole stored text, so the settings passed in must be complete.
QCoro::Task<void> SettingsLocalDataSource::write(AppSettings settings) {
    store_->setString(kKey, QString::fromStdString(settings.toJson().dump()));
    co_return;
}

}  // namespace nelvo
