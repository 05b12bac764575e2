#include "features/shortcuts/presentation/shortcut_tooltip.h"

#include "core/state/state.h"
#include "features/shortcuts/domain/shortcut_catalog.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"

#include <QWidget>

namespace nelvo {

std::optional<QString> shortcutTooltipText(const std::string& actionId, const QString& label,
                                           const UserShortcutsPreferences& prefs) {
    if (!prefs.showShortcutHints) {
        return std::nullopt;
    }
    return label + QStringLiteral(" (") + ShortcutCatalog::primaryBindingFor(actionId, prefs).plainText() +
           QLatin1Char(')');
}

void attachShortcutTooltip(ProviderContainer* container, QWidget* widget, std::string actionId,
                           QString label) {
    auto apply = [widget, actionId, label](const AsyncValue<UserShortcutsPreferences>& value) {
        const UserShortcutsPreferences* loaded = value.valueOrNull();
        const UserShortcutsPreferences prefs =
            loaded && !value.hasError() ? *loaded : UserShortcutsPreferences{};
        widget->setToolTip(shortcutTooltipText(actionId, label, prefs).value_or(QString()));
    };
    container->listen(shortcutsPreferencesControllerProvider, widget, apply, true);
}

}  // namespace nelvo
