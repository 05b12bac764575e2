/*
 * Turns a stored theme mode into its localised label; the comparison is exact, so "Dark" gets the
 * system label.
 */
#include "settings/presentation/theme_mode_label.h"

#include "l10n/app_localizations.h"

namespace nelvo {

QString themeModeLabel(const AppLocalizations& texts, const std::string& themeMode) {
    if (themeMode == "light") {
        return texts.lightTheme();
    }
    if (themeMode == "dark") {
        return texts.darkTheme();
    }
    return texts.systemTheme();
}

}  // namespace nelvo
