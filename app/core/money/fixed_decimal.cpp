/*
 * Rounds on decimal text, not in binary arithmetic: the shortest digits of the magnitude are cut
 * or padded to the wanted length, a carry is walked through them by hand, and the sign goes on
 * last.
 */
#include "core/money/fixed_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace nelvo {

QString formatFixedDecimal(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 9);
    if (!std::isfinite(value)) {
        value = 0;
    }
    // The shortest fixed form has at most 309 integer digits and 17 significant ones after it.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string shortest(buffer, written.ptr);
    const auto point = shortest.find('.');
    std::string whole = point == std::string::npos ? shortest : shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : shortest.substr(point + 1);
    // For 1.005 with two decimals the fraction is "005"; its third digit is '5', so "100" becomes
    // "101" and the text "1.01".
    const bool roundUp = fraction.size() > std::size_t(decimals) && fraction[std::size_t(decimals)] >= '5';
    // Pads as well as cuts: "5" becomes "50" for two decimals.
    fraction.resize(std::size_t(decimals), '0');
    std::string digits = whole + fraction;
    if (roundUp) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[std::size_t(i)] == '9') {
            digits[std::size_t(i)] = '0';
            --i;
        }
        // Every digit was a 9: 9.99 with one decimal leaves "99", which turns into "00", then
        // "100", and reads "10.0".
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[std::size_t(i)];
        }
    }
    // Counted from the end, since the carry may have added a digit in front.
    std::string text = digits.substr(0, digits.size() - std::size_t(decimals));
    if (decimals > 0) {
        text += '.' + digits.substr(digits.size() - std::size_t(decimals));
    }
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    if (value < 0 && !zero) {
        text.insert(text.begin(), '-');
    }
    return QString::fromStdString(text);
}

}  // namespace nelvo
