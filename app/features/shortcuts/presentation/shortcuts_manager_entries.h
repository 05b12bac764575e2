#pragma once

#include "features/shortcuts/domain/shortcut_catalog.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// One row of the shortcuts manager.
struct ShortcutsManagerEntry {
    std::string actionId;
    QString title;
    QString description;
    bool customizable = false;
    bool custom = false;        // the user has an override
    bool inactiveHere = false;  // no shown screen handles it
    bool conflict = false;
    // The effective primary binding and the first alternative, when there is one.
    std::vector<ShortcutBinding> bindings;
};

// The actions of `category` in catalogue order, narrowed to those whose titles, descriptions
// (localised and English) or primary binding text contain the trimmed search text, ignoring case.
std::vector<ShortcutsManagerEntry> shortcutsManagerEntries(ShortcutCategory category, const QString& search,
                                                           const ShortcutsRuntimeState& runtime,
                                                           std::string_view languageCode);

}  // namespace nelvo
