#pragma once

#include <optional>

namespace nelvo {

// Whether Windows asks programs to keep still: true when "Show animations in Windows" is off.
// Empty when the setting cannot be read. Plain C++ over the Win32 API, so it builds and is tested
// with mingw.
std::optional<bool> windowsAsksForReducedMotion();

}  // namespace nelvo
