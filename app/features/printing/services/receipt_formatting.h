#pragma once

#include "core/time/date_time.h"

#include <QString>

#include <cstdint>

namespace nelvo {

// "MWK 1500.00", "UGX 1500": formatServiceMoney, as the sale PDF and the labels print amounts.
QString receiptMoney(const QString& currencyCode, std::int64_t amountMinor);

// "2025-03-01 09:05" from the value's own calendar fields: a time kept in UTC prints in UTC.
QString receiptDate(const DateTime& value);

// Exactly two fraction digits: 1 -> "1.00", 0.5 -> "0.50".
QString receiptQuantity(double quantity);

}  // namespace nelvo
