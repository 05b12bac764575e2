/*
 * Subtracts "credit" payments from the paid total: 1000 paid with 400 on credit gives 600, and a
 * negative result becomes 0.
 */
#include "features/sale/domain/sale_taken_total.h"

#include <algorithm>

namespace nelvo {

std::int64_t saleTakenTotalMinor(const PosSaleRecord& sale) {
    std::int64_t onCredit = 0;
    for (const CartPayment& payment : sale.payments) {
        if (payment.method == "credit") {
            onCredit += payment.amountMinor;
        }
    }
    return std::max<std::int64_t>(sale.paidTotalMinor - onCredit, 0);
}

}  // namespace nelvo
