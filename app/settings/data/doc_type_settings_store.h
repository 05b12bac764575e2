#pragma once

#include "platform/preferences_store.h"
#include "settings/domain/doc_type_settings.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

inline const QString kDocTypeSettingsKey = QStringLiteral("nelvo_pos.doc_type_settings");

// The stored document type settings, or the defaults when nothing usable is stored; never fails.
// Without a store, the device's own preferences store is read. For printing and PDFs, which run
// outside the state container; they see what was last written.
QCoro::Task<DocTypeSettings> loadDocTypeSettings(std::shared_ptr<PreferencesStore> store = {});
QCoro::Task<StoreDocumentCustomization> loadDocumentCustomizationForStore(
    std::optional<std::string> storeId, std::shared_ptr<PreferencesStore> store = {});

// The synchronous reading behind the loaders.
DocTypeSettings readDocTypeSettings(const PreferencesStore& store);

}  // namespace nelvo
