#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nelvo::test {

// Money in the service's minor units (exponent 2). Figures past anything a till sends are held at a
// bound, so a hostile amount or quantity can neither wrap the 64-bit sums of a preview (about nine
// million lines at the bound still fit) nor come back as an unspecified rounding of infinity.
inline std::int64_t fakeRoundedMinor(double minorUnits) {
    constexpr double kBound = 1e12;
    if (std::isnan(minorUnits)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::llround(std::clamp(minorUnits, -kBound, kBound)));
}

// A major-unit amount (19.99) in minor units (1999).
inline std::int64_t fakeMinorOf(double major) {
    return fakeRoundedMinor(major * 100);
}

}  // namespace nelvo::test
