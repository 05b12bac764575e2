#include "win32/system_theme_win32.h"

#include <dwmapi.h>
#include <windows.h>

namespace nelvo::host::win32 {

namespace {
constexpr DWORD kImmersiveDarkModeAttribute = 20;
}

void applySystemTheme(void* windowHandle) {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS) {
        return;
    }
    const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
    ::DwmSetWindowAttribute(static_cast<HWND>(windowHandle), kImmersiveDarkModeAttribute, &dark,
                            sizeof(dark));
}

}  // namespace nelvo::host::win32
