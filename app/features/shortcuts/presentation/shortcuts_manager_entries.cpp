/*
 * Turns the shortcut catalogue and the current runtime state into the rows of the manager. Each
 * call builds the list afresh and changes nothing it is given, so the caller asks again after a
 * change of category, search text or state.
 */
#include "features/shortcuts/presentation/shortcuts_manager_entries.h"

namespace nelvo {

std::vector<ShortcutsManagerEntry> shortcutsManagerEntries(ShortcutCategory category, const QString& search,
                                                           const ShortcutsRuntimeState& runtime,
                                                           std::string_view languageCode) {
    // Input such as "  Ctrl " becomes "ctrl"; blank input becomes empty and filters nothing out.
    const QString needle = search.trimmed().toLower();
    const UserShortcutsPreferences& prefs = runtime.preferences;
    std::vector<ShortcutsManagerEntry> entries;
    for (const ShortcutActionDefinition& definition : shortcutDefinitions()) {
        if (definition.category != category) {
            continue;
        }
        const ShortcutBinding primary = definition.primaryBinding(prefs);
        const QString title = definition.title(languageCode);
        const QString description = definition.description(languageCode);
        if (!needle.isEmpty()) {
            // The English texts are searched as well, so an English term finds its action in any
            // interface language.
            const QString haystack = QStringList{title, description, definition.titleEn,
                                                 definition.descriptionEn, primary.plainText()}
                                         .join(QLatin1Char(' '))
                                         .toLower();
            if (!haystack.contains(needle)) {
                continue;
            }
        }
        ShortcutsManagerEntry entry;
        entry.actionId = definition.id;
        entry.title = title;
        entry.description = description;
        entry.customizable = definition.customizable;
        // True as soon as an override is stored, even one equal to the default binding.
        entry.custom = prefs.overrides.count(definition.id) > 0;
        entry.inactiveHere = runtime.handledActionIds.count(definition.id) == 0;
        const auto conflicts = runtime.conflicts.find(definition.id);
        // An action may be listed with no opponents, which does not count as a conflict.
        entry.conflict = conflicts != runtime.conflicts.end() && !conflicts->second.empty();
        entry.bindings.push_back(primary);
        // `bindings` therefore holds one or two items, the primary first; further alternatives are
        // not passed on.
        if (!definition.alternativeBindings.empty()) {
            entry.bindings.push_back(definition.alternativeBindings.front());
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace nelvo
