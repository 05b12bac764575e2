/*
 * Pins the arithmetic of money held as a whole number of minor units plus an exponent, and the
 * per-currency tables beside it. Amounts enter from doubles or typed text and leave as decimal
 * text or doubles, with halves rounded away from zero on the way in. The two currency lookups are
 * tested apart, because they treat blanks around a code differently and disagree on some
 * currencies.
 */
#include "core/money/currency_tables.h"
#include "core/money/money_minor.h"
#include "core/money/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace nelvo {
namespace {

TEST(MoneyMinor, FromDoubleRoundsTheDoubleProductHalfAwayFromZero) {
    struct Case {
        double value;
        int exponent;
        std::int64_t minor;
    };
    const Case cases[] = {
        {1.005, 2, 100},  // 100.49999999999999 in double arithmetic
        {0.125, 2, 13},   {-0.125, 2, -13}, {12.5, 2, 1250},
        {19.99, 2, 1999}, {2.675, 2, 268},  // the double lies below 2.675, yet its product with 100 is
                                            // exactly 267.5
        {-0.005, 2, -1},  {0.5, 0, 1},      {-0.5, 0, -1},
        {0.0, 2, 0},      {-0.0, 2, 0},     {123.456789, 6, 123456789},
    };
    for (const Case& c : cases) {
        const MoneyMinor money = MoneyMinor::fromDouble(c.value, c.exponent);
        EXPECT_EQ(money.amountMinor(), c.minor) << c.value << " exp " << c.exponent;
        EXPECT_EQ(money.exponent(), c.exponent);
    }
}

TEST(MoneyMinor, OutOfDomainValuesNeitherCrashNorWrap) {
    // Doubles have no way to report failure here, so NaN becomes 0 and values too large for 64
    // bits stop at the nearest end of the range.
    EXPECT_EQ(MoneyMinor::fromDouble(std::numeric_limits<double>::quiet_NaN()).amountMinor(), 0);
    EXPECT_EQ(MoneyMinor::fromDouble(1e300).amountMinor(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(MoneyMinor::fromDouble(-std::numeric_limits<double>::infinity()).amountMinor(),
              std::numeric_limits<std::int64_t>::min());
    // Exponents run from 0 to 18: 10^18 still fits a signed 64-bit integer and 10^19 does not. The
    // constructor and fromDouble throw outside that range, while tryParseDecimal answers with
    // nothing.
    EXPECT_THROW(MoneyMinor(5, -1), std::invalid_argument);
    EXPECT_THROW(MoneyMinor::fromDouble(1.0, 19), std::invalid_argument);
    EXPECT_EQ(MoneyMinor::tryParseDecimal("1", -1), std::nullopt);
    EXPECT_EQ(powerOfTen(0), 1);
    EXPECT_EQ(powerOfTen(18), 1'000'000'000'000'000'000);
    EXPECT_EQ(roundHalfAwayFromZero(-2.5), -3);
    EXPECT_EQ(roundHalfAwayFromZero(2.4999999), 2);
}

TEST(MoneyMinor, TryParseDecimal) {
    struct Case {
        const char* text;
        int exponent;
        std::optional<std::int64_t> minor;
    };
    // A single comma serves as the decimal sign, so "12,5" is 1250, but a comma together with a
    // point is refused and not guessed at. "1e17" at exponent 2 would be 10^19 minor units, past
    // 64 bits: text that does not fit is refused, where fromDouble would clamp it. "1.005" gives
    // 100, the same as the double does.
    const Case cases[] = {
        {"12,5", 2, 1250},
        {"1,234.50", 2, std::nullopt},
        {"  ", 2, std::nullopt},
        {"", 2, std::nullopt},
        {"abc", 2, std::nullopt},
        {"7", 0, 7},
        {" 12.34 ", 2, 1234},
        {"-0.125", 2, -13},
        {"+3", 2, 300},
        {"1e3", 2, 100000},
        {"1.005", 2, 100},
        {"12.", 2, 1200},
        {".5", 2, 50},
        {"NaN", 2, std::nullopt},
        {"Infinity", 2, std::nullopt},
        {"1e400", 2, std::nullopt},
        {"1e17", 2, std::nullopt},
        {"12 34", 2, std::nullopt},
        {"12,50 MWK", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = MoneyMinor::tryParseDecimal(c.text, c.exponent);
        // Ends the test on a mismatch, so the expected value read below is present whenever the
        // parsed one is.
        ASSERT_EQ(parsed.has_value(), c.minor.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->amountMinor(), *c.minor) << c.text;
            EXPECT_EQ(parsed->exponent(), c.exponent);
        }
    }
}

TEST(MoneyMinor, DecimalTextAndDoubles) {
    struct Case {
        std::int64_t minor;
        int exponent;
        const char* text;
    };
    // -50 needs its sign kept although the whole part is 0. The smallest 64-bit value has no
    // positive counterpart in the same type, so its text cannot come from simply negating the
    // amount.
    const Case cases[] = {
        {5, 2, "0.05"},
        {12345, 2, "123.45"},
        {-150, 2, "-1.50"},
        {-50, 2, "-0.50"},
        {0, 2, "0.00"},
        {100000, 2, "1000.00"},
        {7, 0, "7"},
        {-7, 0, "-7"},
        {1, 3, "0.001"},
        {std::numeric_limits<std::int64_t>::min(), 2, "-92233720368547758.08"},
        {std::numeric_limits<std::int64_t>::max(), 18, "9.223372036854775807"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyMinor(c.minor, c.exponent).toDecimalString(), c.text);
    }
    // Without an exponent the amount has two decimals: 12345 is 123.45.
    EXPECT_DOUBLE_EQ(MoneyMinor(12345).toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(MoneyMinor(7, 0).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(MoneyMinor(-5, 3).toDouble(), -0.005);
}

TEST(CurrencyTables, SaleMinorStep) {
    struct Case {
        const char* code;
        std::int64_t step;
    };
    // The step lookup ignores case and the blanks around a code, tabs and line ends included, but
    // not a blank inside it: "JP Y" is unknown and gets the default step of 1.
    const Case cases[] = {{"", 1},        {"mwk", 1},       {"MWK", 1},  {"ugx", 100},
                          {" jpy ", 100}, {"JPY", 100},     {"USD", 1},  {"zwd", 100},
                          {"ADP", 100},   {"\tisk\n", 100}, {"JP Y", 1}, {"XAF", 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(saleMinorStep(c.code), c.step) << c.code;
    }
    EXPECT_EQ(saleMinorStep(std::nullopt), 1);
    EXPECT_EQ(saleMinorStep(std::optional<std::string>("krw")), 100);
    // All 43 codes of the step table.
    int hundred = 0;
    for (const char* code : {"ADP", "AFN", "ALL", "BIF", "BYR", "CLP", "DJF", "ESP", "GNF", "IQD", "IRR",
                             "ISK", "ITL", "JPY", "KMF", "KPW", "KRW", "LAK", "LBP", "LUF", "MGA", "MGF",
                             "MMK", "MRO", "PYG", "RSD", "RWF", "SLL", "SOS", "STD", "SYP", "TMM", "TRL",
                             "UGX", "UYI", "VND", "VUV", "XAF", "XOF", "XPF", "YER", "ZMK", "ZWD"}) {
        // Counts the codes that answer 100, so one code dropped from the table leaves the sum at
        // 42.
        hundred += saleMinorStep(code) == 100 ? 1 : 0;
    }
    EXPECT_EQ(hundred, 43);
}

TEST(CurrencyTables, DisplayDecimalDigits) {
    struct Case {
        const char* code;
        int digits;
    };
    // This lookup ignores case but does not trim: " MWK" is unknown and gets the default of 2.
    // Display digits do not follow from the sale step either: MWK shows 0 digits with a step of 1,
    // and ISK shows 2 with a step of 100.
    const Case cases[] = {{"mwk", 0}, {"MWK", 0}, {" MWK", 2}, {"JPY", 0}, {"xpf", 0},
                          {"USD", 2}, {"ISK", 2}, {"", 2},     {"BTC", 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(currencyDecimalDigits(c.code), c.digits) << c.code;
    }
}

}  // namespace
}  // namespace nelvo
