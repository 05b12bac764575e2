#pragma once

#include <string>

namespace nelvo {

// Gives the process the application user-model identity its toasts are shown under. Returns ""
// on success, else the reason. Plain C++ over the Win32 API, so it builds and is tested with mingw.
std::wstring prepareToastIdentity(const std::wstring& appUserModelId);

}  // namespace nelvo
