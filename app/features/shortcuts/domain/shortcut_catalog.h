#pragma once

#include "features/shortcuts/domain/shortcut_action_definition.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

inline constexpr char kPageSearchActionPrefix[] = "search.focus.page.";

// The other action of a conflicting pair.
struct ShortcutConflict {
    std::string actionId;
    bool operator==(const ShortcutConflict&) const = default;
};

struct ShortcutValidationResult {
    bool isValid = true;
    std::optional<QString> message;
};

inline const QString kModifierOnlyMessage = QStringLiteral("Modifier keys cannot be assigned on their own.");
inline const QString kNeedsModifierMessage =
    QStringLiteral("Use at least one modifier key or choose a supported single key.");

// Every action, in catalogue order; built once.
const std::vector<ShortcutActionDefinition>& shortcutDefinitions();
const std::unordered_map<std::string, const ShortcutActionDefinition*>& shortcutDefinitionsById();
// The list pages with a page-search action, in catalogue order.
const std::vector<PageSearchPreferences>& pageSearchPreferences();

using ShortcutConflicts = std::map<std::string, std::vector<ShortcutConflict>>;

namespace ShortcutCatalog {
// Throws std::logic_error "Unknown shortcut action: <id>".
const ShortcutActionDefinition& definitionFor(const std::string& actionId);
ShortcutBinding primaryBindingFor(const std::string& actionId, const UserShortcutsPreferences& prefs);
std::vector<ShortcutBinding> bindingsFor(const std::string& actionId, const UserShortcutsPreferences& prefs);
ShortcutValidationResult validateBinding(const ShortcutBinding& binding);
// Pairs of actions whose effective primary bindings are equal while their contexts overlap; only
// actions with a conflict have an entry, each listing the others in catalogue order.
ShortcutConflicts detectConflicts(const UserShortcutsPreferences& prefs);
}  // namespace ShortcutCatalog

}  // namespace nelvo
