#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// The text with every white-space character (isUnicodeWhitespace of core/text/unicode_trim.h)
// removed, wherever it stands: at the ends and inside. Bytes that are not well-formed UTF-8 are
// kept as they are and never read as blanks (C0 A0 is no space); a blank between two of them that
// would join them into a character once dropped is kept. Applying it twice gives the same text.
std::string removeUnicodeWhitespace(std::string_view text);

}  // namespace nelvo
