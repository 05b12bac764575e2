#include "features/printing/services/receipt_formatting.h"

#include "core/format/charged_money.h"

namespace nelvo {

QString receiptMoney(const QString& currencyCode, std::int64_t amountMinor) {
    // Integer arithmetic: the amount is exact, and halves round away from zero by construction.
    const bool negative = amountMinor < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amountMinor) : static_cast<std::uint64_t>(amountMinor);
    QString digits;
    // The digits of what is charged: a kwacha total keeps its tambala, as it was paid.
    if (chargedAmountDecimalDigits(currencyCode.toStdString()) == 0) {
        const std::uint64_t whole = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
        digits = whole == 0 ? QStringLiteral("0")
                            : (negative ? QStringLiteral("-") : QString()) + QString::number(whole);
    } else {
        digits = (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
                 QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    }
    return currencyCode + QLatin1Char(' ') + digits;
}

QString receiptDate(const DateTime& value) {
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(value.year(), 4, 10, QLatin1Char('0'))
        .arg(two(value.month()), two(value.day()), two(value.hour()), two(value.minute()));
}

QString receiptQuantity(double quantity) {
    return QString::number(quantity, 'f', 2);
}

}  // namespace nelvo
