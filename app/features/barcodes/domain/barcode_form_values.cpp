/*
 * Turns form text into strings and numbers, and numbers back into text; input that cannot be read
 * gives none or zero instead of an exception.
 */
#include "features/barcodes/domain/barcode_form_values.h"

#include "core/json/json_text.h"

#include <cmath>

namespace nelvo::barcode_forms {

std::optional<std::string> trimOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed.toStdString();
}

std::optional<double> nullableDouble(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Blank or unreadable text becomes the same 0 as an entered 0; nullableDouble keeps them apart.
double doubleValue(const QString& text) {
    return nullableDouble(text).value_or(0.0);
}

QString moneyTextFromMinor(std::int64_t minor) {
    const bool negative = minor < 0;
    // Negating in unsigned arithmetic avoids overflow for the smallest int64 value. For -1205 the
    // magnitude 1205 splits into 12 and 05, giving "-12.05".
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(minor) : std::uint64_t(minor);
    QString text = QString::number(magnitude / 100) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QStringLiteral("-") + text : text;
}

QString realText(double value) {
    return QString::fromStdString(formatDouble(value));
}

// Text such as "12.0", or a number beyond the int range, gives none.
std::optional<int> wholeInt(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<std::int64_t> wholeInt64(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        // Digits of other scripts are dropped too; "59-01 2" gives "59012".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return digits;
}

}  // namespace nelvo::barcode_forms
