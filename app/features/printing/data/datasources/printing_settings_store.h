#pragma once

#include "features/printing/domain/printing_settings.h"
#include "platform/preferences_store.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace nelvo {

inline const QString kPrintingSettingsKey = QStringLiteral("nelvo_pos.printing_settings");

// The stored printing settings; nothing stored, or text that is not a JSON object, gives the
// defaults. Only a failure of the store itself reaches the caller.
PrintingSettings readPrintingSettings(const PreferencesStore& store);
// Replaces the whole stored object; PreferencesWriteError when it does not reach the store.
void writePrintingSettings(PreferencesStore& store, const PrintingSettings& settings);

// For printing code outside the state container. Without a store, the device's own preferences.
QCoro::Task<PrintingSettings> loadPrintingSettings(std::shared_ptr<PreferencesStore> store = {});

}  // namespace nelvo
