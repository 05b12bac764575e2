/*
 * Moves the two ends of a day range as days are picked, so that a pick never leaves the start
 * after the end.
 */
#include "features/analytics/presentation/payment_range_picking.h"

namespace nelvo {

PaymentRangePicking::PaymentRangePicking(const std::optional<PaymentDayRange>& current, const QDate& today) {
    if (current) {
        start_ = current->start;
        end_ = current->lastDay();
    } else {
        start_ = today;
        end_ = today;
    }
}

void PaymentRangePicking::picked(const QDate& day) {
    if (!pickingEnd_) {
        start_ = day;
        if (end_ < day) {
            end_ = day;
        }
        pickingEnd_ = true;
        return;
    }
    // With 10 to 15 set, picking 8 gives 8 to 15.
    if (day < start_) {
        start_ = day;
    } else {
        end_ = day;
    }
}

}  // namespace nelvo
