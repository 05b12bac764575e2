#pragma once

#include "core/format/format_context.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace nelvo {

// The fraction digits of an amount being charged (checkout, receipt): the display digits, except
// that a currency shown without decimals whose sales keep minor units ("MWK": sale step 1) shows
// two, so a total of 2,912.50 is never read as 2,913 where it is paid.
int chargedAmountDecimalDigits(std::string_view currencyCode);
// The same for the context's store currency (else "USD"): the digits amounts are typed in too.
int chargedAmountDecimalDigits(const FormatContext& context);

// formatMoney in the context's currency with those digits: "MWK 2,912.50", never "MWK 2,913".
QString formatChargedMoney(const FormatContext& context, double amount);

// A sale's or a cart's amount in minor units (hundredths), shown as it is charged. Every screen
// that shows what a sale costs (cart, customer display, history, details, documents) goes
// through here, so one sale never reads 2,913 on one screen and 2,912.50 on the next.
// A sale in another currency than the store's (the currency it was sold in) gives that code.
QString formatSaleMinor(const FormatContext& context, std::int64_t minor);
QString formatSaleMinor(const FormatContext& context, std::int64_t minor, const std::string& currencyCode);

}  // namespace nelvo
