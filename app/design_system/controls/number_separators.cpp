/*
 * Chooses the marks for a locale and groups digit strings, falling back to the Latin pair when a
 * locale's marks are missing or identical.
 */
#include "design_system/controls/number_separators.h"

namespace nelvo {

NumberSeparators NumberSeparators::forLocale(const QLocale& locale) {
    if (locale.zeroDigit() != QLatin1String("0")) {
        return latin();
    }
    NumberSeparators s{locale.groupSeparator(), locale.decimalPoint()};
    if (s.group.isEmpty() || s.decimal.isEmpty() || s.group == s.decimal) {
        return latin();
    }
    return s;
}

QString groupDigits(const QString& digits, const QString& separator) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A mark goes in wherever a multiple of three digits remains: "1234567" gets them before
        // indexes 1 and 4.
        if (i > 0 && (n - i) % 3 == 0) {
            out += separator;
        }
        out += digits[i];
    }
    return out;
}

}  // namespace nelvo
