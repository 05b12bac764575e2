/*
 * Converts by the number's stored type, clamping instead of overflowing; the int form goes through
 * the 64-bit one and narrows its result.
 */
#include "core/json/whole_number.h"

#include <cmath>
#include <limits>

namespace nelvo {

std::int64_t wholeNumberToInt64(const Json& number) {
    switch (number.type()) {
        case Json::value_t::number_integer:
            return number.get<std::int64_t>();
        case Json::value_t::number_unsigned: {
            const auto value = number.get<std::uint64_t>();
            // Compared as unsigned, since casting first would turn 9223372036854775808 negative.
            return value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(value);
        }
        case Json::value_t::number_float: {
            const double value = std::trunc(number.get<double>());
            if (!std::isfinite(value)) {
                return 0;
            }
            // This literal rounds to 2^63 as a double, the first value that does not fit, so >=
            // catches it before a cast that would be undefined.
            if (value >= 9223372036854775807.0) {
                return std::numeric_limits<std::int64_t>::max();
            }
            if (value <= -9223372036854775808.0) {
                return std::numeric_limits<std::int64_t>::min();
            }
            return static_cast<std::int64_t>(value);
        }
        default:
            return 0;
    }
}

int wholeNumberToInt(const Json& number) {
    const std::int64_t value = wholeNumberToInt64(number);
    // With a 32-bit int, 3000000000 gives 2147483647.
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace nelvo
