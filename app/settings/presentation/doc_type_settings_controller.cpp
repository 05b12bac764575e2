/*
 * Loads the document type settings from the preferences store and applies edits to them. Each edit
 * builds a complete new DocTypeSettings from the one held and passes it to persist, which
 * publishes it as the state and then writes it under a single key. Nothing is stored piecemeal:
 * changing one prefix writes the whole object again.
 */
#include "settings/presentation/doc_type_settings_controller.h"

#include "core/text/unicode_trim.h"
#include "platform/preferences_store_provider.h"
#include "settings/data/doc_type_settings_store.h"

#include <QString>

namespace nelvo {

QCoro::Task<DocTypeSettings> DocTypeSettingsController::build() {
    // Tasks are made before they are awaited: GCC 12 destroys the temporaries of a co_await
    // expression twice.
    auto load = loadDocTypeSettings(ref().read(preferencesStoreProvider));
    co_return co_await std::move(load);
}

DocTypeSettings DocTypeSettingsController::current() const {
    const DocTypeSettings* loaded = isMounted() ? state().valueOrNull() : nullptr;
    return loaded ? *loaded : DocTypeSettings::defaults();
}

QCoro::Task<void> DocTypeSettingsController::setPrefix(std::string kind, std::string prefix) {
    // Trimming and upper-casing both come before the test for emptiness, so " inv " becomes "INV"
    // and a prefix of spaces alone counts as blank.
    std::string normalized =
        QString::fromStdString(std::string(trimUnicodeWhitespace(prefix))).toUpper().toStdString();
    if (normalized.empty()) {
        normalized = DocTypeSettings::defaultPrefixFor(kind).value_or("DOC");
    }
    auto write = persist(current().withPrefix(kind, normalized));
    co_await std::move(write);
}

QCoro::Task<void> DocTypeSettingsController::setStoreCustomization(std::optional<std::string> storeId,
                                                                   StoreDocumentCustomization customization) {
    auto write = persist(current().withStoreCustomization(storeId, customization));
    co_await std::move(write);
}

QCoro::Task<void> DocTypeSettingsController::clearStoreCustomization(std::optional<std::string> storeId) {
    // Clearing is a save of an empty customization, so both operations share one path.
    auto write = setStoreCustomization(std::move(storeId), StoreDocumentCustomization{});
    co_await std::move(write);
}

QCoro::Task<void> DocTypeSettingsController::resetToDefaults() {
    auto write = persist(DocTypeSettings::defaults(), true);
    co_await std::move(write);
}

QCoro::Task<void> DocTypeSettingsController::persist(DocTypeSettings settings, bool reset) {
    const auto store = ref().read(preferencesStoreProvider);
    setState(AsyncValue<DocTypeSettings>::data(settings));
    // A reset removes the key instead of writing the defaults as JSON, so a later load finds no
    // stored text.
    if (reset) {
        store->remove(kDocTypeSettingsKey);
    } else {
        store->setString(kDocTypeSettingsKey, QString::fromStdString(settings.toJson().dump()));
    }
    co_return;
}

}  // namespace nelvo
