#pragma once

#include "core/money/rounding.h"

#include <cstdint>
#include <optional>

namespace nelvo::db {

// Money columns of the sale and catalogue tables hold major units: the minor amount divided by 100,
// for every currency (zero-decimal ones included). Reading back multiplies by 100 and rounds halves
// away from zero, so 123.45 gives 12345 and 0.125 gives 13.
inline double moneyColumnFromMinor(std::int64_t minor) {
    return static_cast<double>(minor) / 100.0;
}
inline std::int64_t moneyMinorFromColumn(double major) {
    return roundHalfAwayFromZero(major * 100.0);
}
// A NULL money column stays empty: never read as 0.
inline std::optional<double> moneyColumnFromMinor(const std::optional<std::int64_t>& minor) {
    return minor ? std::optional<double>(moneyColumnFromMinor(*minor)) : std::nullopt;
}
inline std::optional<std::int64_t> moneyMinorFromColumn(const std::optional<double>& major) {
    return major ? std::optional<std::int64_t>(moneyMinorFromColumn(*major)) : std::nullopt;
}

}  // namespace nelvo::db
