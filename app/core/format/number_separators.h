#pragma once

#include "core/format/format_context.h"

#include <QString>

#include <string>

namespace nelvo {

// The group and decimal separators numbers are written and read with. Grouping and parsing take
// them from the same value, so text printed in one language reads back as the same number.
struct NumberSeparators {
    QString group = QStringLiteral(",");
    QString decimal = QStringLiteral(".");

    // The separators the formatters write amounts with in `formattingLocale` (a name such as
    // nelvoFormattingLocale gives): "1,234.5" in English, "1.234,5" in Portuguese, "1 234,5" with a
    // narrow no-break space in French. The formatters write plain digits in every language, Arabic
    // included, so these are the marks of those digits.
    static NumberSeparators forFormattingLocale(const std::string& formattingLocale);
    // The separators of the context's formatting locale.
    static NumberSeparators of(const FormatContext& context) {
        return forFormattingLocale(nelvoFormattingLocale(context));
    }
    // "," and ".".
    static NumberSeparators latin() { return {}; }

    bool operator==(const NumberSeparators&) const = default;
};

// `digits` (0-9 only) grouped in threes from the right with `separator`.
QString groupDigits(const QString& digits, const QString& separator);

}  // namespace nelvo
