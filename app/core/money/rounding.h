#pragma once

#include <cmath>
#include <cstdint>

namespace nelvo {

// Rounds to the nearest integer with halves away from zero (2.5 -> 3, -2.5 -> -3). Every rounding
// of money and of shown figures goes through here: printf-style formatting rounds ties to even.
inline std::int64_t roundHalfAwayFromZero(double value) {
    return static_cast<std::int64_t>(std::round(value));
}

}  // namespace nelvo
