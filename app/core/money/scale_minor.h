#pragma once

#include "core/money/rounding.h"

#include <cstdint>

namespace nelvo {

// An amount in minor units times a factor, to the nearest minor unit with halves away from zero:
// a line's amount is scaleMinor(unit price, quantity), before any discount.
inline std::int64_t scaleMinor(std::int64_t amountMinor, double factor) {
    return roundHalfAwayFromZero(static_cast<double>(amountMinor) * factor);
}

}  // namespace nelvo
