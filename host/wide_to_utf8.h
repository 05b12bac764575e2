#pragma once

#include <string>
#include <string_view>

namespace nelvo::host {

// UTF-16 in, UTF-8 out. Text that is not valid UTF-16 (an unpaired surrogate) gives "", as does
// a null pointer: the caller keeps the argument's place with an empty string.
std::string wideToUtf8(std::u16string_view wide);
std::string wideToUtf8(const char16_t* wide);

#ifdef _WIN32
std::string wideToUtf8(const wchar_t* wide);
#endif

}  // namespace nelvo::host
