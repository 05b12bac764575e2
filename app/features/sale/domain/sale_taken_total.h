#pragma once

#include "features/sale/domain/pos_sale_record.h"

#include <cstdint>

namespace nelvo {

// What was taken for a sale: its paid total without the payments booked as the customer's debt
// ("credit"), which the settled paid total counts too. A sale wholly on credit took nothing.
std::int64_t saleTakenTotalMinor(const PosSaleRecord& sale);

}  // namespace nelvo
