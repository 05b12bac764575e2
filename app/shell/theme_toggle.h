#pragma once

#include "design_system/theme/brightness.h"

#include <string>

namespace nelvo {

// The theme mode after the top bar's toggle: "dark" and "light" swap; "system" (or anything else)
// becomes the opposite of the brightness on screen, so the press always visibly flips the look.
std::string toggledThemeMode(const std::string& themeMode, Brightness shown);

}  // namespace nelvo
