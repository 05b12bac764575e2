#pragma once

#include "core/state/async_notifier.h"
#include "settings/domain/doc_type_settings.h"

#include <QCoroTask>

#include <optional>
#include <string>

namespace nelvo {

// The document type settings of the device. The state is loading until the first load, then
// always data. Each operation sets the new state at once and completes when the preferences store
// has been written; a failed write reaches the caller and the state keeps the new settings.
class DocTypeSettingsController final : public AsyncNotifier<DocTypeSettings> {
public:
    QCoro::Task<DocTypeSettings> build() override;

    // The prefix is trimmed and upper-cased; a blank one gives the kind's built-in prefix, or
    // "DOC" for a kind outside the built-in table.
    QCoro::Task<void> setPrefix(std::string kind, std::string prefix);
    // A customization without explicit values removes the store's entry.
    QCoro::Task<void> setStoreCustomization(std::optional<std::string> storeId,
                                            StoreDocumentCustomization customization);
    QCoro::Task<void> clearStoreCustomization(std::optional<std::string> storeId);
    // The defaults, and nothing stored.
    QCoro::Task<void> resetToDefaults();

private:
    DocTypeSettings current() const;
    QCoro::Task<void> persist(DocTypeSettings settings, bool reset = false);
};

inline const AsyncNotifierProvider<DocTypeSettingsController> docTypeSettingsProvider{
    "docTypeSettingsProvider"};

}  // namespace nelvo
