#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// White space in the Unicode sense (blanks, tabs, line breaks, no-break and ideographic spaces, the
// byte-order mark), over UTF-8 text. Names and codes typed on other keyboards carry such spaces.
bool isUnicodeWhitespace(char32_t codePoint);

// The text without white space at either end.
std::string_view trimUnicodeWhitespace(std::string_view text);

// The text with every white-space character removed, wherever it stands.
std::string removeUnicodeWhitespace(std::string_view text);

}  // namespace nelvo
