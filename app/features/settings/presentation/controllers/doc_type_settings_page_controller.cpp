/*
 * Gives the document types page one object to talk to and turns its requests into provider reads
 * and notifier calls. Reads go through the container at the time of the call, so no copy of the
 * settings or the session is kept here. Writes hand back the notifier's own task, and the page or
 * its widgets wait on that and deal with failure. Changes come back through the listeners that
 * watch sets up, not as results of the writes.
 */
#include "features/settings/presentation/controllers/doc_type_settings_page_controller.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/sale/sale.h"
#include "platform/files/open_image_file_dialog.h"
#include "settings/presentation/doc_type_settings_controller.h"

namespace nelvo {

// Both a missing session and a session without a store lead to the same result: no id and a fixed
// label. Callers therefore test the id, not the label.
DocTypeSettingsStore docTypeSettingsStoreOf(const std::optional<AppSession>& session) {
    if (session && session->store) {
        return {session->store->id, QString::fromStdString(session->store->name)};
    }
    return {std::nullopt, QStringLiteral("Current store")};
}

void DocTypeSettingsPageController::watch(QObject* owner, std::function<void()> sessionChanged,
                                          std::function<void(const DocTypeSettings&)> settingsChanged) const {
    // Both listeners pass false as the last argument; DocTypeSettingsPage reads the first state
    // itself right after calling watch. The callback ignores the session it is given, and the page
    // asks store() for it again.
    container_.listen(
        signedInSessionProvider, owner,
        [sessionChanged = std::move(sessionChanged)](const std::optional<AppSession>&) { sessionChanged(); },
        false);
    container_.listen(
        docTypeSettingsProvider, owner,
        [settingsChanged = std::move(settingsChanged)](const AsyncValue<DocTypeSettings>& value) {
            const DocTypeSettings* loaded = value.valueOrNull();
            settingsChanged(loaded ? *loaded : DocTypeSettings::defaults());
        },
        false);
}

DocTypeSettings DocTypeSettingsPageController::settings() const {
    // The value stays in a named local while it is read, because valueOrNull hands out a pointer
    // and the settings are copied through it.
    const AsyncValue<DocTypeSettings> now = container_.read(docTypeSettingsProvider);
    return now.valueOrNull() ? *now.valueOrNull() : DocTypeSettings::defaults();
}

DocTypeSettingsStore DocTypeSettingsPageController::store() const {
    return docTypeSettingsStoreOf(container_.read(signedInSessionProvider));
}

QUrl DocTypeSettingsPageController::serviceBaseUrl() const {
    return container_.read(apiBaseUrlProvider);
}

QCoro::Task<void> DocTypeSettingsPageController::savePrefix(std::string kind, std::string prefix) const {
    return container_.notifier(docTypeSettingsProvider)->setPrefix(std::move(kind), std::move(prefix));
}

QCoro::Task<void> DocTypeSettingsPageController::saveCustomization(
    std::optional<std::string> storeId, StoreDocumentCustomization customization) const {
    return container_.notifier(docTypeSettingsProvider)
        ->setStoreCustomization(std::move(storeId), std::move(customization));
}

QCoro::Task<void> DocTypeSettingsPageController::clearCustomization(
    std::optional<std::string> storeId) const {
    return container_.notifier(docTypeSettingsProvider)->clearStoreCustomization(std::move(storeId));
}

QCoro::Task<std::string> DocTypeSettingsPageController::uploadLogo(QByteArray bytes, QString fileName,
                                                                   std::string storeId) const {
    return container_.read(posRemoteDataSourceProvider)
        ->uploadStoreLogo(std::move(bytes), std::move(fileName), std::move(storeId));
}

QCoro::Task<std::optional<QString>> DocTypeSettingsPageController::pickLogo(QWidget* parent,
                                                                            QString title) const {
    return container_.read(openImageFileDialogProvider)->chooseImage(parent, std::move(title));
}

QCoro::Task<void> DocTypeSettingsPageController::resetToDefaults() const {
    return container_.notifier(docTypeSettingsProvider)->resetToDefaults();
}

}  // namespace nelvo
