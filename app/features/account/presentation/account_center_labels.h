#pragma once

#include <QString>

#include <string>

namespace nelvo {

class AppLocalizations;

// The device preferences as the account centre reads them out.
QString accountThemeLabel(const AppLocalizations& texts, const std::string& themeMode);
// A language's own name ("Français" whatever the interface language); other codes read as the
// catalogue's "System default".
QString accountLanguageLabel(const AppLocalizations& texts, const std::string& languageCode);
// "app" reads "Same as app language"; other codes as accountLanguageLabel.
QString accountDocumentLanguageLabel(const AppLocalizations& texts, const std::string& documentLanguageCode);
QString accountDensityLabel(const AppLocalizations& texts, const std::string& density);

// Wide from an available width of 760: figures and panel pairs side by side.
constexpr bool isAccountCenterWide(int availableWidth) {
    return availableWidth >= 760;
}

}  // namespace nelvo
