#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The step in minor units to which sale amounts of a currency are rounded: 100 for the
// zero-decimal codes of the sale step table ("JPY", "UGX", "VND", ...), 1 for every other code.
// The code is trimmed and upper-cased first; none counts as the empty code. Independent of the
// display digits: "MWK" has step 1 but is shown without decimals.
std::int64_t saleMinorStep(std::string_view currencyCode);
std::int64_t saleMinorStep(const std::optional<std::string>& currencyCode);
inline std::int64_t saleMinorStep(const char* currencyCode) {
    return saleMinorStep(std::string_view(currencyCode ? currencyCode : ""));
}

// The fraction digits a currency is displayed with: 0 for the zero-decimal display table ("MWK",
// "JPY", "KRW", ...), else 2. The code is upper-cased but not trimmed.
int currencyDecimalDigits(std::string_view currencyCode);

}  // namespace nelvo
