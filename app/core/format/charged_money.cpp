#include "core/format/charged_money.h"

#include "core/format/number_format.h"
#include "core/money/currency_tables.h"

#include <string>

namespace nelvo {

int chargedAmountDecimalDigits(std::string_view currencyCode) {
    const int shown = currencyDecimalDigits(currencyCode);
    return shown == 0 && saleMinorStep(currencyCode) == 1 ? 2 : shown;
}

QString formatChargedMoney(const FormatContext& context, double amount) {
    MoneyFormatOptions options;
    const NelvoStoreScope* scope = NelvoStoreScope::maybeOf(context);
    options.decimalDigits = chargedAmountDecimalDigits(scope ? scope->currencyCode : std::string("USD"));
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
