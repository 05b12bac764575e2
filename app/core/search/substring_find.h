#pragma once

#include <string_view>

namespace nelvo {

// The first place of `needle` in [begin, end), or end (begin for an empty needle).
const char* findSubstring(const char* begin, const char* end, std::string_view needle);

}  // namespace nelvo
