#pragma once

#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QString>

#include <functional>

#include <optional>
#include <string>

class QWidget;

namespace nelvo {

class ProviderContainer;

// "Search everything (Ctrl + K)"; none while the user has shortcut hints switched off.
std::optional<QString> shortcutTooltipText(const std::string& actionId, const QString& label,
                                           const UserShortcutsPreferences& prefs);

// Keeps `widget`'s tooltip in step with the action's binding and the hints switch, for as long as
// the widget lives.
void attachShortcutTooltip(ProviderContainer* container, QWidget* widget, std::string actionId,
                           QString label);
// The same with a label read again whenever the widget's language changes.
void attachShortcutTooltip(ProviderContainer* container, QWidget* widget, std::string actionId,
                           std::function<QString()> label);

}  // namespace nelvo
