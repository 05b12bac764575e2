/*
 * Sets the process's application user-model identifier on Windows and reports failure as text,
 * with an empty string meaning success.
 */
#include "platform/notifications/toast_setup_win32.h"

#ifdef _WIN32
#include <windows.h>

#include <shobjidl.h>
#endif

namespace nelvo {

std::wstring prepareToastIdentity(const std::wstring& appUserModelId) {
#ifdef _WIN32
    if (appUserModelId.empty()) {
        return L"No application user-model identifier was given.";
    }
    const HRESULT result = SetCurrentProcessExplicitAppUserModelID(appUserModelId.c_str());
    if (FAILED(result)) {
        return L"SetCurrentProcessExplicitAppUserModelID failed.";
    }
    return {};
#else
    (void)appUserModelId;
    // Other systems have no such identity to set, so this counts as success.
    return {};
#endif
}

}  // namespace nelvo
