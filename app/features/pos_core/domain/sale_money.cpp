/*
 * Converts sale amounts between major units, typed text and whole minor units, and gives the
 * rounding step of a currency. Text is parsed to a double and then takes the same path as a
 * service amount, so both round alike.
 */
#include "features/pos_core/domain/sale_money.h"

#include "core/money/rounding.h"
#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace nelvo::sale_money {

// Rounding hides the binary error of the product: 19.99 * 100.0 gives 1998.9999999999998, which
// becomes 1999.
std::int64_t minorFromMajor(double major) {
    const double scaled = major * 100.0;
    // 2^63 is the first double beyond int64.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0) {
        return 0;
    }
    return roundHalfAwayFromZero(scaled);
}

std::optional<std::int64_t> tryParseMinor(std::string_view text) {
    std::string s(trimUnicodeWhitespace(text));
    if (s.empty()) {
        return std::nullopt;
    }
    // Every comma becomes a point, so "1,234" is read as 1.234 and gives 123, not 123400.
    std::replace(s.begin(), s.end(), ',', '.');
    const std::optional<double> value = parseFiniteNumericText(s);
    if (!value) {
        return std::nullopt;
    }
    return minorFromMajor(*value);
}

std::int64_t roundToWhole(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // As a double this literal is 2^63, so the test catches every value the cast to int64 could
    // not hold.
    if (value >= 9223372036854775807.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return roundHalfAwayFromZero(value);
}

double majorFromMinor(std::int64_t minor) {
    return static_cast<double>(minor) / 100.0;
}

std::int64_t minorStep(std::optional<std::string_view> currencyCode) {
    static constexpr std::array<std::string_view, 43> kWholeUnitCurrencies = {
        "ADP", "AFN", "ALL", "BIF", "BYR", "CLP", "DJF", "ESP", "GNF", "IQD", "IRR",
        "ISK", "ITL", "JPY", "KMF", "KPW", "KRW", "LAK", "LBP", "LUF", "MGA", "MGF",
        "MMK", "MRO", "PYG", "RSD", "RWF", "SLL", "SOS", "STD", "SYP", "TMM", "TRL",
        "UGX", "UYI", "VND", "VUV", "XAF", "XOF", "XPF", "YER", "ZMK", "ZWD"};
    // A missing code becomes an empty text, which is not in the list and gives 1; " jpy " becomes
    // "JPY" and gives 100.
    std::string code(trimUnicodeWhitespace(currencyCode.value_or("")));
    for (char& c : code) {
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::find(kWholeUnitCurrencies.begin(), kWholeUnitCurrencies.end(), code) !=
                   kWholeUnitCurrencies.end()
               ? 100
               : 1;
}

}  // namespace nelvo::sale_money
