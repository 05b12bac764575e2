#include "settings/presentation/doc_type_settings_controller.h"

#include "core/text/unicode_trim.h"
#include "platform/preferences_store_provider.h"
#include "settings/data/doc_type_settings_store.h"

#include <QString>

namespace nelvo {

QCoro::Task<DocTypeSettings> DocTypeSettingsController::build() {
    co_return co_await loadDocTypeSettings(ref().read(preferencesStoreProvider));
}

DocTypeSettings DocTypeSettingsController::current() const {
    const DocTypeSettings* loaded = isMounted() ? state().valueOrNull() : nullptr;
    return loaded ? *loaded : DocTypeSettings::defaults();
}

QCoro::Task<void> DocTypeSettingsController::setPrefix(std::string kind, std::string prefix) {
    std::string normalized =
        QString::fromStdString(std::string(trimUnicodeWhitespace(prefix))).toUpper().toStdString();
    if (normalized.empty()) {
        normalized = DocTypeSettings::defaultPrefixFor(kind).value_or("DOC");
    }
    co_await persist(current().withPrefix(kind, normalized));
}

QCoro::Task<void> DocTypeSettingsController::setStoreCustomization(std::optional<std::string> storeId,
                                                                   StoreDocumentCustomization customization) {
    co_await persist(current().withStoreCustomization(storeId, customization));
}

QCoro::Task<void> DocTypeSettingsController::clearStoreCustomization(std::optional<std::string> storeId) {
    co_await setStoreCustomization(std::move(storeId), StoreDocumentCustomization{});
}

QCoro::Task<void> DocTypeSettingsController::resetToDefaults() {
    co_await persist(DocTypeSettings::defaults(), true);
}

QCoro::Task<void> DocTypeSettingsController::persist(DocTypeSettings settings, bool reset) {
    const auto store = ref().read(preferencesStoreProvider);
    setState(AsyncValue<DocTypeSettings>::data(settings));
    if (reset) {
        store->remove(kDocTypeSettingsKey);
    } else {
        store->setString(kDocTypeSettingsKey, QString::fromStdString(settings.toJson().dump()));
    }
    co_return;
}

}  // namespace nelvo
