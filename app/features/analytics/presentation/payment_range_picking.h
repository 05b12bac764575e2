#pragma once

#include "features/analytics/domain/payment_breakdown.h"

#include <QDate>

#include <optional>

namespace nelvo {

// The custom range sheet's picking: the start first, then the end. A start after the end makes the
// range that one day; an end before the start moves the start there and keeps picking the end.
class PaymentRangePicking {
public:
    // From the current range (its last chosen day), or today to today without one.
    PaymentRangePicking(const std::optional<PaymentDayRange>& current, const QDate& today);

    void pickStart() { pickingEnd_ = false; }
    void pickEnd() { pickingEnd_ = true; }
    void picked(const QDate& day);

    const QDate& start() const { return start_; }
    const QDate& end() const { return end_; }
    bool pickingEnd() const { return pickingEnd_; }
    PaymentDayRange range() const { return PaymentDayRange::fromInclusive(start_, end_); }

private:
    QDate start_;
    QDate end_;
    bool pickingEnd_ = false;
};

}  // namespace nelvo
