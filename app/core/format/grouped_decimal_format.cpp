/*
 * Writes a number with the locale's grouping and a capped number of decimals, building a new ICU
 * formatter on each call.
 */
#include "core/format/grouped_decimal_format.h"

#include "core/format/icu_support.h"

#include <unicode/numberformatter.h>

#include <algorithm>

namespace nelvo {

QString formatGroupedDecimal(const FormatContext& context, double value, int maxFractionDigits) {
    using icu::number::NumberFormatter;
    using icu::number::Precision;
    // Out-of-range requests are pulled in rather than refused: -1 acts as 0 and 20 as 15.
    const int digits = std::clamp(maxFractionDigits, 0, 15);
    const icu::number::LocalizedNumberFormatter formatter =
        NumberFormatter::withLocale(icu_support::localeOf(nelvoFormattingLocale(context)))
            .precision(Precision::maxFraction(digits))
            .roundingMode(UNUM_ROUND_HALFUP);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) {
        // If ICU fails, the text has no grouping and keeps its trailing zeros: 2.5 with 6 digits
        // reads "2.500000".
        return QString::number(value, 'f', digits);
    }
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace nelvo
