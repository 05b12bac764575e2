#pragma once

#include "core/format/format_context.h"

#include <QString>

#include <string_view>

namespace nelvo {

// The fraction digits of an amount being charged (checkout, receipt): the display digits, except
// that a currency shown without decimals whose sales keep minor units ("MWK": sale step 1) shows
// two, so a total of 2,912.50 is never read as 2,913 where it is paid.
int chargedAmountDecimalDigits(std::string_view currencyCode);

// formatMoney in the context's currency with those digits: "MWK 2,912.50", never "MWK 2,913".
QString formatChargedMoney(const FormatContext& context, double amount);

}  // namespace nelvo
