/*
 * Turns amounts, times and quantities into the text forms that the receipt pages print.
 */
#include "features/printing/services/receipt_formatting.h"

#include "services/print_text_helpers.h"

namespace nelvo {

QString receiptMoney(const QString& currencyCode, std::int64_t amountMinor) {
    return formatServiceMoney(currencyCode, amountMinor);
}

QString receiptDate(const DateTime& value) {
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // The first arg call uses up %1, the lowest marker left, so the four-string call after it
    // fills %2 to %5.
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(value.year(), 4, 10, QLatin1Char('0'))
        .arg(two(value.month()), two(value.day()), two(value.hour()), two(value.minute()));
}

QString receiptQuantity(double quantity) {
    return QString::number(quantity, 'f', 2);
}

}  // namespace nelvo
