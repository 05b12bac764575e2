#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/shortcuts is its own.

#include "features/shortcuts/domain/shortcut_catalog.h"
#include "features/shortcuts/presentation/page_search_shortcut.h"
#include "features/shortcuts/presentation/search_focus_indicator.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "features/shortcuts/presentation/shortcut_suspension.h"
#include "features/shortcuts/presentation/shortcut_tooltip.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "features/shortcuts/presentation/shortcuts_settings_section.h"
