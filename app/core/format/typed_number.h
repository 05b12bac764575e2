#pragma once

#include "core/format/number_separators.h"
#include "core/money/money_minor.h"

#include <QString>

#include <optional>

namespace nelvo {

// How every field of the application reads a number the user typed, in the language the screens
// show. The plain form the fields keep is an optional "-", digits and an optional "." with the
// fraction ("-1234.5").
//
// A typed text reads as:
// - written with the language's marks: blanks dropped, "-" only in front, the grouping mark only
//   between groups of three digits of the whole part (after a first group of one to three), at
//   most one decimal mark and digits after it ("1.234,50" in Portuguese, "1,234.50" in English);
// - else written in the plain form ("18.99" typed where the decimal mark is ",").
// Anything else is not a number: "18,99" where "," groups thousands, "1,234.50" where "," is the
// decimal mark, "12abc", "5-".
std::optional<QString> readTypedNumber(const QString& text, const NumberSeparators& separators);

// readTypedNumber as an amount of `exponent` decimals, rounded as MoneyMinor::tryParseDecimal
// rounds; none for text that is not a number.
std::optional<MoneyMinor> readTypedMoney(const QString& text, const NumberSeparators& separators,
                                         int exponent = MoneyMinor::kDefaultExponent);

// An amount in the plain form alone, as the fields keep it ("18.99", "-5"), rounded as
// MoneyMinor::tryParseDecimal rounds; none for any other text ("18,99", "1,234.50", "").
std::optional<MoneyMinor> readPlainMoney(const QString& plain, int exponent = MoneyMinor::kDefaultExponent);

// A plain number written for editing in the language: "-1234.5" gives "-1234,5" where the decimal
// mark is ",", without grouping. Text that is not in the plain form is given back unchanged.
QString typedNumberText(const QString& plain, const NumberSeparators& separators);

// The decimals a plain number needs, trailing zeros not counted: "18.990" needs 2, "12.0" none.
// 0 for text that is not in the plain form.
int plainNumberDecimals(const QString& plain);

}  // namespace nelvo
