/*
 * Maps stored preference codes to the words shown for them, with a fallback for codes it does not
 * know.
 */
#include "features/account/presentation/account_center_labels.h"

#include "l10n/app_localizations.h"
#include "settings/presentation/theme_mode_label.h"

namespace nelvo {

QString accountThemeLabel(const AppLocalizations& texts, const std::string& themeMode) {
    return themeModeLabel(texts, themeMode);
}

QString accountLanguageLabel(const AppLocalizations& texts, const std::string& languageCode) {
    // Codes are compared exactly, with no region handling: "pt" gives its own name, while "pt-BR"
    // falls through to the system text, as do "system" and an empty code.
    if (languageCode == "ar") {
        return QStringLiteral("العربية");
    }
    if (languageCode == "pt") {
        return QStringLiteral("Português");
    }
    if (languageCode == "fr") {
        return QStringLiteral("Français");
    }
    if (languageCode == "ny") {
        return QStringLiteral("Chichewa");
    }
    if (languageCode == "en") {
        return QStringLiteral("English");
    }
    return texts.systemLanguage();
}

QString accountDocumentLanguageLabel(const AppLocalizations& texts, const std::string& documentLanguageCode) {
    // "app" is tested first because accountLanguageLabel() would read it as the system language.
    return documentLanguageCode == "app" ? texts.settingsSameAsAppLanguage()
                                         : accountLanguageLabel(texts, documentLanguageCode);
}

QString accountDensityLabel(const AppLocalizations& texts, const std::string& density) {
    // Any value other than "compact", even an empty one, reads as comfortable.
    return density == "compact" ? texts.compactDensity() : texts.comfortableDensity();
}

}  // namespace nelvo
