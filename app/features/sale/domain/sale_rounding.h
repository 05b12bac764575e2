#pragma once

#include <cstdint>

namespace nelvo {

// A product of doubles in sale arithmetic (price times quantity, amount times a rate) as a whole
// number of minor units: halves away from zero, held within 64 bits, not-a-number as 0.
std::int64_t roundToWholeMinor(double value);

}  // namespace nelvo
