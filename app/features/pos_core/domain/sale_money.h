#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nelvo::sale_money {

// Major units (a service's 19.99) to minor units (1999): times 100, halves away from zero.
// Values that have no minor amount (not finite, beyond 64 bits) read as 0.
std::int64_t minorFromMajor(double major);

// A decimal text in major units where a comma may stand for the decimal point ("12,50" -> 1250);
// nothing for an empty or unreadable text ("1,234.50").
std::optional<std::int64_t> tryParseMinor(std::string_view text);

// A product of doubles rounded to a whole number of minor units, halves away from zero. Values
// beyond 64 bits are held at its limits; not-a-number gives 0.
std::int64_t roundToWhole(double value);

// Minor units as major units for a payload (1999 -> 19.99).
double majorFromMinor(std::int64_t minor);

// The step, in minor units, to which sale amounts of the currency are rounded: 100 for the
// currencies traded in whole units, else 1.
std::int64_t minorStep(std::optional<std::string_view> currencyCode);

}  // namespace nelvo::sale_money
