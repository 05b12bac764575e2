#pragma once

#include "core/state/provider_subscription.h"
#include "features/analytics/domain/payment_breakdown.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;
class SpinningRefreshButton;
class PaymentsBreakdownContent;

struct PaymentsPageHooks {
    // Asks for a custom range; none when dismissed. Default: the range sheet.
    std::function<QCoro::Task<std::optional<PaymentDayRange>>(QWidget* parent, std::optional<PaymentDayRange>,
                                                              QDate today)>
        pickRange;
    std::function<QDate()> today;
};

// How the shop's sales were paid over a preset or a custom range of days: totals, the donut and
// rows of the methods, and the three most severe alerts.
class PaymentsAnalyticsPage final : public QWidget {
    Q_OBJECT

public:
    explicit PaymentsAnalyticsPage(ProviderContainer* container, PaymentsPageHooks hooks = {},
                                   QWidget* parent = nullptr);

    // "loading", "empty" or "content".
    QString contentState() const { return contentState_; }
    QString periodText() const;
    bool isSpinning() const;
    PaymentsBreakdownContent* breakdownContent() const { return breakdown_; }
    void refresh();
    void choosePreset(PaymentFilterPreset preset);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> handleRefresh();
    QCoro::Task<void> chooseCustomRange();
    void render();
    void renderFilter();
    void renderContent();

    ProviderContainer* container_ = nullptr;
    PaymentsPageHooks hooks_;
    QWidget* body_ = nullptr;
    QLabel* period_ = nullptr;
    SpinningRefreshButton* spin_ = nullptr;
    std::vector<QPushButton*> chips_;
    QVBoxLayout* content_ = nullptr;
    PaymentsBreakdownContent* breakdown_ = nullptr;
    QString contentState_;
    bool refreshing_ = false;
    ProviderSubscription filterSubscription_;
    ProviderSubscription breakdownSubscription_;
};

}  // namespace nelvo
