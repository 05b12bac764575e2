#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace nelvo {

// Rounds to the nearest integer with halves away from zero (2.5 -> 3, -2.5 -> -3). Every rounding
// of money and of shown figures goes through here: printf-style formatting rounds ties to even.
// Values beyond the 64-bit range saturate at its ends and not-a-number gives 0, so that no input
// leads to undefined behaviour.
inline std::int64_t roundHalfAwayFromZero(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::round(value);
    // -2^63 is exactly representable; 2^63 is the first value past the top.
    if (rounded >= 9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (rounded < -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(rounded);
}

// True when roundHalfAwayFromZero(value) is the exact rounded value, not a saturated one.
inline bool roundsWithinInt64(double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    const double rounded = std::round(value);
    return rounded < 9223372036854775808.0 && rounded >= -9223372036854775808.0;
}

}  // namespace nelvo
