#pragma once

namespace nelvo::host::win32 {

// Reads "AppsUseLightTheme" of the current user and sets the window's immersive dark mode
// attribute to match (dark when the value is 0). A missing value leaves the title bar alone.
void applySystemTheme(void* windowHandle);

}  // namespace nelvo::host::win32
