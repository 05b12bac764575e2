/*
 * Reads the document type settings from a preferences store and turns absent, empty or unreadable
 * text into the defaults. The two coroutines wrap one synchronous reader, and the per-store loader
 * narrows its result to a single store's customization.
 */
#include "settings/data/doc_type_settings_store.h"

namespace nelvo {

namespace {

// Lets callers pass no store: a null pointer is replaced by a new QSettingsPreferencesStore, so
// the loaders can dereference the result.
std::shared_ptr<PreferencesStore> orDeviceStore(std::shared_ptr<PreferencesStore> store) {
    return store ? std::move(store) : std::make_shared<QSettingsPreferencesStore>();
}

}  // namespace

DocTypeSettings readDocTypeSettings(const PreferencesStore& store) {
    const std::optional<QString> text = store.getString(kDocTypeSettingsKey);
    if (!text || text->isEmpty()) {
        return DocTypeSettings::defaults();
    }
    const QByteArray utf8 = text->toUtf8();
    // The last argument turns parse exceptions off, which matters because this call stands outside
    // the try block. Malformed text gives a discarded value that goes on to fromJson.
    const Json json = Json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
    try {
        return DocTypeSettings::fromJson(json);
    } catch (const std::exception&) {
        // Unreadable settings fall back to the defaults until the next change overwrites them.
        return DocTypeSettings::defaults();
    }
}

QCoro::Task<DocTypeSettings> loadDocTypeSettings(std::shared_ptr<PreferencesStore> store) {
    const auto source = orDeviceStore(std::move(store));
    co_return readDocTypeSettings(*source);
}

QCoro::Task<StoreDocumentCustomization> loadDocumentCustomizationForStore(
    std::optional<std::string> storeId, std::shared_ptr<PreferencesStore> store) {
    auto load = loadDocTypeSettings(std::move(store));
    const DocTypeSettings settings = co_await std::move(load);
    co_return settings.customizationForStore(storeId);
}

}  // namespace nelvo
