/*
 * Converts between major-unit numbers or texts and integer minor units by scaling with powerOfTen.
 * The constructor rejects bad exponents, so the conversions of an existing object can rely on a
 * valid one. tryParseDecimal tests beforehand what would make fromDouble throw or saturate, then
 * leaves the rounding to it.
 */
#include "core/money/money_minor.h"

#include "core/money/rounding.h"
#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"

#include <algorithm>
#include <stdexcept>

namespace nelvo {

namespace {

void checkExponent(int exponent) {
    if (!MoneyMinor::isValidExponent(exponent)) {
        throw std::invalid_argument("money exponent must be between 0 and 18, got " +
                                    std::to_string(exponent));
    }
}

}  // namespace

std::int64_t powerOfTen(int exponent) {
    // This check also keeps the loop from overflowing: 10^19 no longer fits the signed 64-bit
    // result.
    checkExponent(exponent);
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 10;
    }
    return result;
}

MoneyMinor::MoneyMinor(std::int64_t amountMinor, int exponent)
    : amountMinor_(amountMinor), exponent_(exponent) {
    checkExponent(exponent);
}

MoneyMinor MoneyMinor::fromDouble(double major, int exponent) {
    const double product = major * static_cast<double>(powerOfTen(exponent));
    return MoneyMinor(roundHalfAwayFromZero(product), exponent);
}

std::optional<MoneyMinor> MoneyMinor::tryParseDecimal(std::string_view text, int exponent) {
    // Asked first because powerOfTen below throws for such an exponent, while this method reports
    // failure by an empty result.
    if (!isValidExponent(exponent)) {
        return std::nullopt;
    }
    std::string normalized(trimUnicodeWhitespace(text));
    if (normalized.empty()) {
        return std::nullopt;
    }
    // A comma is never a grouping mark: "1,234" reads as 1.234 and gives 123 minor units at
    // exponent 2.
    std::replace(normalized.begin(), normalized.end(), ',', '.');
    const auto value = parseFiniteNumericText(normalized);
    if (!value) {
        return std::nullopt;
    }
    const double product = *value * static_cast<double>(powerOfTen(exponent));
    // fromDouble forms the same product again, so passing here means that its result is not a
    // saturated one.
    if (!roundsWithinInt64(product)) {
        return std::nullopt;
    }
    return fromDouble(*value, exponent);
}

// Amounts beyond 2^53 may lose their last digits in a double; toDecimalString works on integers
// and stays exact.
double MoneyMinor::toDouble() const {
    return static_cast<double>(amountMinor_) / static_cast<double>(powerOfTen(exponent_));
}

std::string MoneyMinor::toDecimalString() const {
    // Unsigned arithmetic so that the most negative amount has an absolute value too.
    const std::uint64_t magnitude = amountMinor_ < 0 ? 0 - static_cast<std::uint64_t>(amountMinor_)
                                                     : static_cast<std::uint64_t>(amountMinor_);
    const auto factor = static_cast<std::uint64_t>(powerOfTen(exponent_));
    std::string text = amountMinor_ < 0 ? "-" : "";
    text += std::to_string(magnitude / factor);
    if (exponent_ > 0) {
        std::string fraction = std::to_string(magnitude % factor);
        text += '.';
        // The remainder is below 10^exponent and so has at most that many digits, which keeps this
        // count from wrapping. 1205 at exponent 2 leaves "5", padded to "05" for "12.05".
        text.append(static_cast<std::size_t>(exponent_) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

}  // namespace nelvo
