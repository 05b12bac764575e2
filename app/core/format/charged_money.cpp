/*
 * Formats amounts that are charged, choosing the decimals from the currency tables and leaving the
 * rest to formatMoney. Minor amounts are taken as hundredths for every currency.
 */
#include "core/format/charged_money.h"

#include "core/format/number_format.h"
#include "core/money/currency_tables.h"

#include <string>

namespace nelvo {

int chargedAmountDecimalDigits(std::string_view currencyCode) {
    const int shown = currencyDecimalDigits(currencyCode);
    // A currency shown without decimals but sold in steps of one minor unit gets two, so that 1050
    // minor units, or 10.5, keep their fraction.
    return shown == 0 && saleMinorStep(currencyCode) == 1 ? 2 : shown;
}

int chargedAmountDecimalDigits(const FormatContext& context) {
    const NelvoStoreScope* scope = NelvoStoreScope::maybeOf(context);
    // Without a store scope the digits are those of USD.
    return chargedAmountDecimalDigits(scope ? scope->currencyCode : std::string("USD"));
}

QString formatChargedMoney(const FormatContext& context, double amount) {
    MoneyFormatOptions options;
    options.decimalDigits = chargedAmountDecimalDigits(context);
    return formatMoney(context, amount, options);
}

QString formatSaleMinor(const FormatContext& context, std::int64_t minor) {
    return formatChargedMoney(context, double(minor) / 100.0);
}

QString formatSaleMinor(const FormatContext& context, std::int64_t minor, const std::string& currencyCode) {
    MoneyFormatOptions options;
    options.currencyCode = currencyCode;
    options.decimalDigits = chargedAmountDecimalDigits(currencyCode);
    return formatMoney(context, double(minor) / 100.0, options);
}

}  // namespace nelvo
