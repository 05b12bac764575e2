/*
 * Keeps the printing settings as one JSON text under a single preferences key, read afresh on each
 * call.
 */
#include "features/printing/data/datasources/printing_settings_store.h"

#include "core/json/json_text.h"

namespace nelvo {

PrintingSettings readPrintingSettings(const PreferencesStore& store) {
    const std::optional<QString> text = store.getString(kPrintingSettingsKey);
    if (!text || text->isEmpty()) {
        return PrintingSettings::defaults();
    }
    const std::optional<Json> json = tryParseJson(text->toStdString());
    // Covers text that does not parse; valid JSON of another kind gets its defaults inside
    // fromJson.
    return json ? PrintingSettings::fromJson(*json) : PrintingSettings::defaults();
}

void writePrintingSettings(PreferencesStore& store, const PrintingSettings& settings) {
    store.setString(kPrintingSettingsKey, QString::fromStdString(settings.toJson().dump()));
}

QCoro::Task<PrintingSettings> loadPrintingSettings(std::shared_ptr<PreferencesStore> store) {
    // Held in a local so the store lives until the read is done.
    const std::shared_ptr<PreferencesStore> source =
        store ? std::move(store) : std::make_shared<QSettingsPreferencesStore>();
    co_return readPrintingSettings(*source);
}

}  // namespace nelvo
