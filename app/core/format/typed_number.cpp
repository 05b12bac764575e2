/*
 * Reads numbers typed with a language's marks into plain text: an optional minus, digits and at
 * most one point. Money is parsed from that plain form, so MoneyMinor never meets a grouping mark
 * or a decimal comma. Going the other way, plain text gets the language's decimal mark back. The
 * readers answer unreadable text with no value, never with zero.
 */
#include "core/format/typed_number.h"

#include <QRegularExpression>

namespace nelvo {

namespace {

// Accepts only 0-9, not other scripts' digits. Empty text passes, which lets ".5" and "5." through
// with one side empty.
bool allDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool isPlainUnsigned(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

// The whole part with its grouping marks checked and dropped; none when a group is misplaced.
std::optional<QString> ungroupedWhole(QStringView whole, const QString& group) {
    // Grouping is optional: without a mark, a run of digits of any length is accepted.
    if (group.isEmpty() || !whole.contains(group)) {
        return allDigits(whole) ? std::optional<QString>(whole.toString()) : std::nullopt;
    }
    const QList<QStringView> groups = whole.split(group);
    QString digits;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView part = groups[i];
        // The first group has one to three digits and the others exactly three: "1,234" passes,
        // while "1,23" and "1234,567" do not.
        const bool sized = i == 0 ? part.size() >= 1 && part.size() <= 3 : part.size() == 3;
        if (!sized || !allDigits(part)) {
            return std::nullopt;
        }
        digits += part;
    }
    return digits;
}

// The unsigned text read with the language's marks, as plain text.
std::optional<QString> readWithMarks(const QString& text, const NumberSeparators& separators) {
    const QString& decimal = separators.decimal;
    // Splits at the first decimal mark; a second one lands in the fraction, where the digit check
    // refuses it.
    const qsizetype point = decimal.isEmpty() ? -1 : text.indexOf(decimal);
    const QStringView whole = point < 0 ? QStringView(text) : QStringView(text).left(point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(text).mid(point + decimal.size());
    // A decimal mark on its own is not a number.
    if (whole.isEmpty() && fraction.isEmpty()) {
        return std::nullopt;
    }
    if (!allDigits(fraction)) {
        return std::nullopt;
    }
    std::optional<QString> digits = ungroupedWhole(whole, separators.group);
    if (!digits) {
        return std::nullopt;
    }
    if (point >= 0) {
        *digits += QLatin1Char('.') + fraction.toString();
    }
    return digits;
}

}  // namespace

std::optional<QString> readTypedNumber(const QString& text, const NumberSeparators& separators) {
    // Blanks of every kind go (simplified() makes each one space), the French grouping mark too.
    QString compact = text.simplified().remove(QLatin1Char(' '));
    QString sign;
    if (compact.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        compact.remove(0, 1);
    }
    // Also catches a lone minus, whose sign was just taken off.
    if (compact.isEmpty()) {
        return std::nullopt;
    }
    // The language's reading comes first, and the order decides the value. With Portuguese marks
    // "1.234" is a well-formed group and gives 1234, while "1.5" has a misplaced group, fails here
    // and is then read below as plain 1.5.
    if (std::optional<QString> plain = readWithMarks(compact, separators)) {
        return sign + *plain;
    }
    if (isPlainUnsigned(compact)) {
        return sign + compact;
    }
    return std::nullopt;
}

std::optional<MoneyMinor> readTypedMoney(const QString& text, const NumberSeparators& separators,
                                         int exponent) {
    const std::optional<QString> plain = readTypedNumber(text, separators);
    if (!plain) {
        return std::nullopt;
    }
    return MoneyMinor::tryParseDecimal(plain->toStdString(), exponent);
}

std::optional<MoneyMinor> readPlainMoney(const QString& plain, int exponent) {
    const QString trimmed = plain.trimmed();
    const QString unsignedPart = trimmed.startsWith(QLatin1Char('-')) ? trimmed.mid(1) : trimmed;
    // Grouping marks and decimal commas are refused here, since this text must already be in plain
    // form.
    if (!isPlainUnsigned(unsignedPart)) {
        return std::nullopt;
    }
    return MoneyMinor::tryParseDecimal(trimmed.toStdString(), exponent);
}

QString typedNumberText(const QString& plain, const NumberSeparators& separators) {
    const QString trimmed = plain.trimmed();
    const QString unsignedPart = trimmed.startsWith(QLatin1Char('-')) ? trimmed.mid(1) : trimmed;
    if (!isPlainUnsigned(unsignedPart)) {
        // Text that is not a plain number comes back untouched, blanks included.
        return plain;
    }
    QString out = trimmed;
    // Only the point changes and no grouping is added: with a decimal comma "1234.5" becomes
    // "1234,5".
    out.replace(QLatin1Char('.'), separators.decimal);
    return out;
}

int plainNumberDecimals(const QString& plain) {
    const QString trimmed = plain.trimmed();
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    if (point < 0) {
        return 0;
    }
    qsizetype end = trimmed.size();
    // Trailing zeros do not count: "2.50" has one decimal and "2.00" none. The bound keeps the
    // scan from passing the point.
    while (end > point + 1 && trimmed[end - 1] == QLatin1Char('0')) {
        --end;
    }
    const QStringView fraction = QStringView(trimmed).mid(point + 1, end - point - 1);
    return allDigits(fraction) ? static_cast<int>(fraction.size()) : 0;
}

}  // namespace nelvo
