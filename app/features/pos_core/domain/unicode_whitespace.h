#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// The text with every white-space character (isUnicodeWhitespace of core/text/unicode_trim.h)
// removed, wherever it stands: at the ends and inside.
std::string removeUnicodeWhitespace(std::string_view text);

}  // namespace nelvo
