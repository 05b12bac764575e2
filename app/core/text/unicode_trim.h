#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// True for the code points that text trimming removes: the ASCII controls 9 to 13, the blank, NEL,
// no-break space, ogham space mark, the spaces U+2000..U+200A, line and paragraph separators,
// narrow no-break space, medium mathematical space, ideographic space and the byte order mark.
bool isUnicodeWhitespace(char32_t codePoint);

// UTF-8 text without leading and trailing white space (as isUnicodeWhitespace defines it). Invalid
// UTF-8 bytes are kept as they are.
std::string_view trimUnicodeWhitespace(std::string_view text);

}  // namespace nelvo
