#pragma once

#include <QString>

#include <string>

namespace nelvo {

class AppLocalizations;

// A theme mode ("light", "dark", "system") as the catalogue names it; anything else reads as the
// system theme, which is what the application then follows.
QString themeModeLabel(const AppLocalizations& texts, const std::string& themeMode);

}  // namespace nelvo
