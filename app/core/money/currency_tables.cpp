/*
 * Answers two independent questions about a currency code, its sale rounding step and its
 * displayed digits, by a linear search in two constant tables. Codes are upper-cased first because
 * the tables hold capitals only.
 */
#include "core/money/currency_tables.h"

#include "core/text/unicode_trim.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace nelvo {

namespace {

// The size must equal the number of codes: with fewer, the array would end in empty views, and an
// empty currency code would be found and get step 100.
constexpr std::array<std::string_view, 43> kStepHundredCodes = {
    "ADP", "AFN", "ALL", "BIF", "BYR", "CLP", "DJF", "ESP", "GNF", "IQD", "IRR", "ISK", "ITL", "JPY", "KMF",
    "KPW", "KRW", "LAK", "LBP", "LUF", "MGA", "MGF", "MMK", "MRO", "PYG", "RSD", "RWF", "SLL", "SOS", "STD",
    "SYP", "TMM", "TRL", "UGX", "UYI", "VND", "VUV", "XAF", "XOF", "XPF", "YER", "ZMK", "ZWD",
};

constexpr std::array<std::string_view, 14> kZeroDecimalDisplayCodes = {
    "MWK", "JPY", "KRW", "CLP", "VND", "UGX", "RWF", "BIF", "DJF", "GNF", "KMF", "XAF", "XOF", "XPF",
};

// Only a to z change, whatever the locale; other bytes pass through.
std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& table, std::string_view code) {
    return std::find(table.begin(), table.end(), code) != table.end();
}

}  // namespace

std::int64_t saleMinorStep(std::string_view currencyCode) {
    return listed(kStepHundredCodes, upperAscii(trimUnicodeWhitespace(currencyCode))) ? 100 : 1;
}

std::int64_t saleMinorStep(const std::optional<std::string>& currencyCode) {
    return saleMinorStep(currencyCode ? std::string_view(*currencyCode) : std::string_view());
}

// "jpy" gives 0, but " jpy" keeps its blank, is not found and gives 2.
int currencyDecimalDigits(std::string_view currencyCode) {
    return listed(kZeroDecimalDisplayCodes, upperAscii(currencyCode)) ? 0 : 2;
}

}  // namespace nelvo
