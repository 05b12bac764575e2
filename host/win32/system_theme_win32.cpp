/*
 * Reads the user's app theme from the registry and passes it to DWM for one window. Nothing
 * watches the registry value, so a later theme change reaches the window only when
 * applySystemTheme is called again.
 */
#include "win32/system_theme_win32.h"

#include <windows.h>

#include <dwmapi.h>

namespace nelvo::host::win32 {

namespace {
constexpr DWORD kImmersiveDarkModeAttribute = 20;
}

std::optional<bool> userPrefersDarkTitleBar() {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return lightTheme == 0;
}

void applySystemTheme(void* windowHandle) {
    const std::optional<bool> dark = userPrefersDarkTitleBar();
    if (!dark) {
        return;
    }
    // DWM expects a four-byte BOOL here, so a C++ bool would have the wrong size.
    const BOOL value = *dark ? TRUE : FALSE;
    ::DwmSetWindowAttribute(static_cast<HWND>(windowHandle), kImmersiveDarkModeAttribute, &value,
                            sizeof(value));
}

}  // namespace nelvo::host::win32
