/*
 * Holds a double within the 64-bit range before it is rounded, because converting a NaN or
 * out-of-range double to an integer is undefined in C++.
 */
#include "features/sale/domain/sale_rounding.h"

#include "core/money/rounding.h"

#include <cmath>
#include <limits>

namespace nelvo {

std::int64_t roundToWholeMinor(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is the first double beyond the 64-bit range.
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return roundHalfAwayFromZero(value);
}

}  // namespace nelvo
