#pragma once

#include "core/format/format_context.h"

#include <QString>

#include <optional>
#include <string>

namespace nelvo {

struct MoneyFormatOptions {
    // Default: the context's store currency, else "USD".
    std::optional<std::string> currencyCode{};
    // Default: currencyDecimalDigits of the currency. Clamped to 0..15.
    std::optional<int> decimalDigits{};
};

// An amount in major units with its currency code, in the formatting locale's currency pattern, the
// code followed by one blank standing for the symbol: English gives "USD 1,234.50" and
// "MWK 12,500". Any code is accepted and shown as given. Halves round away from zero.
QString formatMoney(const FormatContext& context, double amount, const MoneyFormatOptions& options = {});

// A quantity with the locale's grouping: no fraction digits when it is whole, else at most 2
// (English: 3 -> "3", 2.5 -> "2.5", 1234.567 -> "1,234.57").
QString formatQuantity(const FormatContext& context, double quantity);

// The locale's short compact form of a number ("1.2K", "3.4M" in English).
QString formatCompactNumber(const FormatContext& context, double value);

}  // namespace nelvo
