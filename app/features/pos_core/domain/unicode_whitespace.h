#pragma once

// isUnicodeWhitespace and trimUnicodeWhitespace come from the core text helpers.
#include "core/text/unicode_trim.h"

#include <string>
#include <string_view>

namespace nelvo {

// The text with every white-space character removed, wherever it stands.
std::string removeUnicodeWhitespace(std::string_view text);

}  // namespace nelvo
