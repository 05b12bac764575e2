#pragma once

#include <cstdint>

namespace nelvo {

// The largest amount (major units) a product's money fields take, and the largest stock quantity.
inline constexpr double kProductMoneyLimit = 999999999999.99;
inline constexpr double kProductStockLimit = 99999999999.999;
// The money limit in minor units (two decimals).
inline constexpr std::int64_t kProductMoneyLimitMinor = 99999999999999;

}  // namespace nelvo
