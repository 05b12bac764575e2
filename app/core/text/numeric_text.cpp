/*
 * Reads numbers in two stages: a scan by hand checks the whole grammar, then std::from_chars
 * converts the part after the sign. The sign is applied last, and a result out of range becomes
 * infinity or zero by its decimal magnitude. The finite variant filters the outcome of the general
 * one.
 */
#include "core/text/numeric_text.h"

#include "core/text/unicode_trim.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace nelvo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> parseNumericText(std::string_view input) {
    const std::string_view text = trimUnicodeWhitespace(input);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // from_chars refuses a leading plus, so the number starts after the sign.
    const std::size_t numberStart = pos;
    std::size_t intDigits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
        ++intDigits;
    }
    std::size_t fractionDigits = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
            ++fractionDigits;
        }
    }
    // Refuses "", "+" and ".", but lets "5." and ".5" through.
    if (intDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        std::size_t exponentDigits = 0;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
            ++exponentDigits;
        }
        // "1e" and "1e+" are refused as a whole, not read as 1.
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // Anything left over refuses the text, such as the comma in "1,5".
    if (pos != text.size()) {
        return std::nullopt;
    }
    const std::string_view number = text.substr(numberStart);
    double value = 0;
    const auto [end, ec] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow; tell them apart by the
        // decimal magnitude: the place of the first significant digit plus the exponent.
        const std::size_t exponentAt = number.find_first_of("eE");
        const std::size_t mantissaEnd = exponentAt == std::string_view::npos ? number.size() : exponentAt;
        const std::size_t point = number.substr(0, mantissaEnd).find('.');
        const std::size_t integerEnd = point == std::string_view::npos ? mantissaEnd : point;
        std::size_t firstSignificant = 0;
        while (firstSignificant < mantissaEnd &&
               (number[firstSignificant] == '0' || number[firstSignificant] == '.')) {
            ++firstSignificant;
        }
        // The power of ten when the number is written as 0.d..., with d its first significant
        // digit. "123e400" gives 3, and with the exponent 403, so infinity; "0.001e-400" gives -2,
        // and with the exponent -402, so zero.
        const long long magnitude = firstSignificant < integerEnd
                                        ? static_cast<long long>(integerEnd - firstSignificant)
                                        : -static_cast<long long>(firstSignificant - integerEnd - 1);
        long long exponent = 0;
        if (exponentAt != std::string_view::npos) {
            std::size_t e = exponentAt + 1;
            bool negativeExponent = false;
            if (number[e] == '+' || number[e] == '-') {
                negativeExponent = number[e] == '-';
                ++e;
            }
            for (; e < number.size(); ++e) {
                // The exponent stops growing once it reaches a thousand million, so a long run of
                // digits cannot overflow it.
                if (exponent < 1'000'000'000) {
                    exponent = exponent * 10 + (number[e] - '0');
                }
            }
            exponent = negativeExponent ? -exponent : exponent;
        }
        // The limits of a double lie hundreds of powers away from zero on both sides, so the sign
        // of the sum is enough.
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    // Negating at the end keeps the sign of "-0" and of infinities.
    return negative ? -value : value;
}

std::optional<double> parseFiniteNumericText(std::string_view text) {
    const auto value = parseNumericText(text);
    // Drops infinities; a number that underflowed to zero still passes.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace nelvo
