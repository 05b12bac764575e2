#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// An amount of money as an integer number of minor units with its decimal exponent (the number of
// decimal places between minor and major units: 2 for cents). Models keep amounts as minor units;
// conversions from and to major-unit numbers and texts go through here. Deliberately without
// equality or ordering: compare the amountMinor integers.
class MoneyMinor {
public:
    static constexpr int kDefaultExponent = 2;
    // 10^18 is the largest power of ten that a 64-bit integer holds.
    static constexpr int kMaxExponent = 18;

    // Throws std::invalid_argument for an exponent outside 0..kMaxExponent.
    explicit MoneyMinor(std::int64_t amountMinor, int exponent = kDefaultExponent);

    static bool isValidExponent(int exponent) { return exponent >= 0 && exponent <= kMaxExponent; }

    // The value times 10^exponent, in double arithmetic, rounded half away from zero. The rounding
    // applies to the double product: 1.005 gives 100 (1.005 x 100 is 100.49999999999999), 0.125
    // gives 13 and -0.125 gives -13. Not-a-number gives 0; products beyond the 64-bit range
    // saturate. Throws std::invalid_argument for an invalid exponent.
    static MoneyMinor fromDouble(double major, int exponent = kDefaultExponent);

    // The amount written in `text`: trimmed, every "," read as "." (so "12,5" is 12.5 and
    // "1,234.50" is unreadable), then a decimal number with optional sign, fraction and exponent.
    // Gives nothing for a blank or unreadable text, for a number that is not finite or whose
    // minor amount does not fit 64 bits, and for an invalid exponent.
    static std::optional<MoneyMinor> tryParseDecimal(std::string_view text, int exponent = kDefaultExponent);

    std::int64_t amountMinor() const { return amountMinor_; }
    int exponent() const { return exponent_; }

    // The amount in major units: 12345 with exponent 2 gives 123.45.
    double toDouble() const;
    // Plain decimal text with exactly `exponent` fraction digits and "." as the point, without
    // grouping or currency: -50 gives "-0.50", 100000 gives "1000.00"; exponent 0 gives "7".
    std::string toDecimalString() const;

private:
    std::int64_t amountMinor_;
    int exponent_;
};

// 10^exponent as an exact integer, for 0 <= exponent <= 18 (exponent 0 gives 1). Throws
// std::invalid_argument outside that range.
std::int64_t powerOfTen(int exponent);

}  // namespace nelvo
