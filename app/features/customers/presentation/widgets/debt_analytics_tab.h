#pragma once

#include "core/format/format_context.h"
#include "features/customers/domain/debt_customer_list.h"
#include "features/customers/domain/debt_payment_record.h"
#include "features/customers/domain/debt_portfolio.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QHBoxLayout;

namespace nelvo {

class DebtRingChart;
class DebtSectionCard;

// Ageing rows, the risk ring and the concentration of debt in the top three, and the payments
// recorded on this device in this run, each removable from the log.
class DebtAnalyticsTab final : public QWidget {
    Q_OBJECT
public:
    explicit DebtAnalyticsTab(QWidget* parent = nullptr);

    void setContent(std::shared_ptr<const DebtCustomerList> list, const DebtPortfolio& portfolio,
                    const std::vector<DebtPaymentRecord>& payments, FormatContext format);
    void setOnRemovePayment(std::function<void(const std::string& id)> onRemove) {
        onRemove_ = std::move(onRemove);
    }

    DebtSectionCard* agingCard() const { return agingCard_; }
    QWidget* riskRow() const { return riskRow_; }
    DebtRingChart* riskChart() const { return riskChart_; }
    DebtSectionCard* concentrationCard() const { return concentrationCard_; }
    DebtSectionCard* paymentsCard() const { return paymentsCard_; }

private:
    DebtSectionCard* agingCard_ = nullptr;
    QWidget* riskRow_ = nullptr;
    DebtSectionCard* riskCard_ = nullptr;
    DebtRingChart* riskChart_ = nullptr;
    QWidget* riskLegend_ = nullptr;
    DebtSectionCard* concentrationCard_ = nullptr;
    DebtSectionCard* paymentsCard_ = nullptr;
    std::function<void(const std::string&)> onRemove_;
};

}  // namespace nelvo
