#include "features/shortcuts/domain/shortcut_action_definition.h"

namespace nelvo {

ShortcutBinding ShortcutActionDefinition::primaryBinding(const UserShortcutsPreferences& prefs) const {
    if (const auto it = prefs.overrides.find(id); it != prefs.overrides.end()) {
        return it->second;
    }
    return defaultBinding;
}

std::vector<ShortcutBinding> ShortcutActionDefinition::bindings(const UserShortcutsPreferences& prefs) const {
    std::vector<ShortcutBinding> out;
    out.reserve(alternativeBindings.size() + 1);
    out.push_back(primaryBinding(prefs));
    out.insert(out.end(), alternativeBindings.begin(), alternativeBindings.end());
    return out;
}

QString ShortcutActionDefinition::title(std::string_view languageCode) const {
    return languageCode == "ar" ? titleAr : titleEn;
}

QString ShortcutActionDefinition::description(std::string_view languageCode) const {
    return languageCode == "ar" ? descriptionAr : descriptionEn;
}

}  // namespace nelvo
