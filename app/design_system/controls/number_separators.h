#pragma once

#include <QLocale>
#include <QString>

namespace nelvo {

// The group and decimal separators numbers are written and read with. Grouping and parsing take
// them from the same value, so text printed in one language reads back as the same number.
struct NumberSeparators {
    QString group = QStringLiteral(",");
    QString decimal = QStringLiteral(".");

    // The separators of `locale` ("1,234.5" in English, "1.234,5" in Portuguese). A locale whose
    // own digits are not 0-9 keeps the Latin separators, since the fields take 0-9 only.
    static NumberSeparators forLocale(const QLocale& locale);
    // "," and ".".
    static NumberSeparators latin() { return {}; }

    bool operator==(const NumberSeparators&) const = default;
};

// `digits` (0-9 only) grouped in threes from the right with `separator`.
QString groupDigits(const QString& digits, const QString& separator);

}  // namespace nelvo
