#pragma once

#include "core/format/format_context.h"
#include "features/customers/domain/debt_customer_list.h"
#include "features/customers/domain/debt_portfolio.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace nelvo {

class DebtBarChart;
class DebtMetricTile;
class DebtRingChart;
class DebtSectionCard;

// The debt portfolio at a glance: totals, the clear / in debt / overdue ring, the top debtors,
// the ageing bars and the credit utilisation of the customers with a limit.
class DebtOverviewTab final : public QWidget {
    Q_OBJECT
public:
    explicit DebtOverviewTab(QWidget* parent = nullptr);

    void setContent(std::shared_ptr<const DebtCustomerList> list, const DebtPortfolio& portfolio,
                    FormatContext format, std::optional<int> touchedSection);
    void setOnTouch(std::function<void(std::optional<int>)> onTouch);

    const std::array<DebtMetricTile*, 4>& metrics() const { return metrics_; }
    DebtRingChart* portfolioChart() const { return pie_; }
    DebtSectionCard* portfolioCard() const { return pieCard_; }
    DebtSectionCard* topDebtorsCard() const { return topCard_; }
    DebtSectionCard* agingCard() const { return agingCard_; }
    DebtSectionCard* utilizationCard() const { return utilCard_; }

private:
    std::array<DebtMetricTile*, 4> metrics_{};
    DebtSectionCard* pieCard_ = nullptr;
    DebtRingChart* pie_ = nullptr;
    QWidget* legend_ = nullptr;
    DebtSectionCard* topCard_ = nullptr;
    DebtSectionCard* agingCard_ = nullptr;
    DebtBarChart* bars_ = nullptr;
    DebtSectionCard* utilCard_ = nullptr;
};

}  // namespace nelvo
