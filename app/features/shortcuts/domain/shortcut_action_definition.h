#pragma once

#include "features/shortcuts/domain/shortcut_binding.h"
#include "features/shortcuts/domain/shortcut_category.h"
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QString>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// One keyboard action of the catalogue.
struct ShortcutActionDefinition {
    std::string id;
    ShortcutCategory category = ShortcutCategory::global;
    QString titleEn;
    QString titleAr;
    QString descriptionEn;
    QString descriptionAr;
    ShortcutBinding defaultBinding;
    // Always trigger the action as well; the user cannot change them.
    std::vector<ShortcutBinding> alternativeBindings;
    bool customizable = true;
    // Where the action is meant to be active ("global", "page:pos", "sheet:document-editor");
    // only conflict detection reads them.
    std::set<std::string> contexts;
    bool allowInTextInput = false;

    // The user's override, else the default.
    ShortcutBinding primaryBinding(const UserShortcutsPreferences& prefs) const;
    // The primary binding followed by the alternatives.
    std::vector<ShortcutBinding> bindings(const UserShortcutsPreferences& prefs) const;

    // The catalogue's texts exist in English and Arabic only: Arabic for "ar", English otherwise,
    // except that an English literal of the inline translation map shows the catalogue's text.
    QString title(std::string_view languageCode) const;
    QString description(std::string_view languageCode) const;
};

// A list page with a search field that the page-search shortcut focuses.
struct PageSearchPreferences {
    std::string pageId;
    std::string contextId;
    std::string actionId;
    QString titleEn;
    QString titleAr;
    QString descriptionEn;
    QString descriptionAr;
};

}  // namespace nelvo
