/*
 * Reads a trimmed text as a double in two steps: hasDecimalShape decides whether the whole text is
 * a plain decimal, then std::from_chars computes the value. Neither step depends on the locale, so
 * the point is the only decimal separator.
 */
#include "features/pos_core/domain/numeric_text.h"

#include "features/pos_core/domain/unicode_whitespace.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace nelvo {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// std::from_chars alone would take "inf" and "nan" and would stop quietly after the 1 of "1e";
// this check refuses them. "5.", ".5" and "-1e3" pass, "." and "1,5" do not.
bool hasDecimalShape(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    std::size_t intDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
    }
    return i == s.size();
}

}  // namespace

std::optional<double> parseNumericText(std::string_view text) {
    std::string_view s = trimUnicodeWhitespace(text);
    // An empty text has no digits and is refused here, so front() below has a character to read.
    if (!hasDecimalShape(s)) {
        return std::nullopt;
    }
    // from_chars takes no leading plus.
    if (s.front() == '+') {
        s.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no usable number.
        return std::fabs(value) < 1.0 ? std::optional<double>(0.0) : std::nullopt;
    }
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace nelvo
