#pragma once

#include "core/json/json.h"

#include <cstdint>

namespace nelvo {

// A JSON number as a whole number: truncated toward zero (2.9 -> 2, -2.9 -> -2) and held within the
// target's range; a value that is not a finite number gives 0.
int wholeNumberToInt(const Json& number);
std::int64_t wholeNumberToInt64(const Json& number);

}  // namespace nelvo
