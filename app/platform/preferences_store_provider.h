#pragma once

#include "core/state/provider.h"
#include "platform/preferences_store.h"

#include <memory>

namespace nelvo {

// The device's preferences store (QSettings), one per container. Tests override it with an
// InMemoryPreferencesStore or a QSettingsPreferencesStore over a file of their own.
inline const Provider<std::shared_ptr<PreferencesStore>> preferencesStoreProvider{
    "preferencesStoreProvider",
    [](Ref&) -> std::shared_ptr<PreferencesStore> { return std::make_shared<QSettingsPreferencesStore>(); }};

}  // namespace nelvo
