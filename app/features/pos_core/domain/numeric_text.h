#pragma once

#include <optional>
#include <string_view>

namespace nelvo {

// The number that a decimal text denotes: surrounding white space removed, then an optional sign,
// digits with an optional point and fraction (digits on at least one side of the point) and an
// optional exponent. A comma is not a decimal point here. Texts that are no such number, and
// numbers too large for a double, give nothing.
std::optional<double> parseNumericText(std::string_view text);

}  // namespace nelvo
