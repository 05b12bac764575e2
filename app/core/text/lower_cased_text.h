#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// Whether every byte of `text` is ASCII.
bool isAsciiText(std::string_view text);

// `text` (UTF-8) lower-cased with Qt's Unicode case folding; an ASCII text without a round trip
// through QString, which gives the same result.
std::string lowerCasedText(std::string_view text);

}  // namespace nelvo
