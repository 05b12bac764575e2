#pragma once

#include "core/session/app_session.h"
#include "settings/domain/doc_type_settings.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

class QObject;
class QWidget;

namespace nelvo {

class ProviderContainer;

// The store whose branding the page edits, and how it is named on the page.
struct DocTypeSettingsStore {
    std::optional<std::string> id;  // none without a signed-in store
    QString label;
};
DocTypeSettingsStore docTypeSettingsStoreOf(const std::optional<AppSession>& session);

// What the document types page reads and changes: the device's document settings, the signed-in
// store, and the store logo the service keeps.
class DocTypeSettingsPageController {
public:
    explicit DocTypeSettingsPageController(ProviderContainer& container) : container_(container) {}

    // Calls `sessionChanged` after each change of the session and `settingsChanged` with each
    // value of the settings (the defaults while none is loaded), for as long as `owner` lives.
    void watch(QObject* owner, std::function<void()> sessionChanged,
               std::function<void(const DocTypeSettings&)> settingsChanged) const;
    // The settings now; the defaults while none is loaded.
    DocTypeSettings settings() const;
    DocTypeSettingsStore store() const;
    QUrl serviceBaseUrl() const;

    QCoro::Task<void> savePrefix(std::string kind, std::string prefix) const;
    QCoro::Task<void> saveCustomization(std::optional<std::string> storeId,
                                        StoreDocumentCustomization customization) const;
    QCoro::Task<void> clearCustomization(std::optional<std::string> storeId) const;
    QCoro::Task<std::string> uploadLogo(QByteArray bytes, QString fileName, std::string storeId) const;
    QCoro::Task<std::optional<QString>> pickLogo(QWidget* parent, QString title) const;
    QCoro::Task<void> resetToDefaults() const;

private:
    ProviderContainer& container_;
};

}  // namespace nelvo
