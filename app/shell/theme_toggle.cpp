#include "shell/theme_toggle.h"

namespace nelvo {

std::string toggledThemeMode(const std::string& themeMode, Brightness shown) {
    if (themeMode == "dark") {
        return "light";
    }
    if (themeMode == "light") {
        return "dark";
    }
    return shown == Brightness::dark ? "light" : "dark";
}

}  // namespace nelvo
