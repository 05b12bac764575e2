#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo::barcode_forms {

// The text trimmed, or none when nothing is left.
std::optional<std::string> trimOrNull(const QString& text);
// None for blank text or text that is no finite number; else the number.
std::optional<double> nullableDouble(const QString& text);
// The number of the trimmed text, 0 when it is none.
double doubleValue(const QString& text);
// Minor units as major units with exactly two decimals (1250 -> "12.50").
QString moneyTextFromMinor(std::int64_t minor);
// A real number in its plain form, always with a fraction part (58 -> "58.0").
QString realText(double value);
// The trimmed text as a whole number that fits `int` (or `std::int64_t`), or none.
std::optional<int> wholeInt(const QString& text);
std::optional<std::int64_t> wholeInt64(const QString& text);
// Only the digits 0 to 9 of the text, in order.
QString digitsOnly(const QString& text);

}  // namespace nelvo::barcode_forms
