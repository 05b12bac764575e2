#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/analytics/presentation/payment_range_picking.h"

#include <QCoroTask>

#include <optional>

class QCalendarWidget;
class QPushButton;

namespace nelvo {

// The custom range sheet: two day chips (start, end), a month calendar from 1 January 2020 to
// today, and Done. Dismissed without Done it gives nothing.
class PaymentDateRangeSheet final : public NelvoSheet {
    Q_OBJECT

public:
    PaymentDateRangeSheet(const std::optional<PaymentDayRange>& current, const QDate& today,
                          QWidget* parent = nullptr);

    const PaymentRangePicking& picking() const { return picking_; }
    QCalendarWidget* calendar() const { return calendar_; }
    // The range chosen with Done, else none.
    std::optional<PaymentDayRange> chosen() const { return chosen_; }

private:
    void refresh();

    PaymentRangePicking picking_;
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* startChip_ = nullptr;
    QPushButton* endChip_ = nullptr;
    std::optional<PaymentDayRange> chosen_;
};

// Shows the sheet over `parent`, 88 % of its height, and waits for it.
QCoro::Task<std::optional<PaymentDayRange>> showPaymentDateRangeSheet(QWidget* parent,
                                                                      std::optional<PaymentDayRange> current,
                                                                      QDate today);

}  // namespace nelvo
