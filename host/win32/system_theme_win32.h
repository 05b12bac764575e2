#pragma once

#include <optional>

namespace nelvo::host::win32 {

// The current user's "AppsUseLightTheme": true when apps should use a dark title bar (the value is
// 0), false for any other value, nothing when the value is missing or not a DWORD.
std::optional<bool> userPrefersDarkTitleBar();

// Sets the window's immersive dark mode attribute to match; a missing value leaves the title bar
// alone.
void applySystemTheme(void* windowHandle);

}  // namespace nelvo::host::win32
