#pragma once

#include "core/format/format_context.h"
#include "core/state/provider_subscription.h"
#include "features/analytics/domain/payment_breakdown.h"

#include <QWidget>

class QBoxLayout;
class QFrame;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;
class PaymentDonut;

// The cards of a breakdown with at least one method: three key figures, the donut with its legend
// beside the method rows (stacked on a narrow page), and the alert summary.
class PaymentsBreakdownContent final : public QWidget {
    Q_OBJECT

public:
    PaymentsBreakdownContent(const PaymentBreakdown& breakdown, const FormatContext& format,
                             ProviderContainer* container, QWidget* parent = nullptr);

    // The page's width decides the columns: 3 key figures above 500, donut beside rows above 680.
    void applyWidth(int width);
    int kpiColumns() const { return kpiColumns_; }
    bool donutBesideRows() const { return besideRows_; }
    PaymentDonut* donut() const { return donut_; }
    // The legend's percentage labels, in method order.
    const std::vector<QLabel*>& legendShares() const { return legendShares_; }
    const std::vector<QWidget*>& legendLines() const { return legendLines_; }
    QWidget* alertSummary() const { return alerts_; }

private:
    void addKeyFigures(const PaymentBreakdown& breakdown, const FormatContext& format);
    QFrame* buildDonutCard(const PaymentBreakdown& breakdown, const FormatContext& format);
    QFrame* buildMethodsCard(const PaymentBreakdown& breakdown, const FormatContext& format);
    void touched(int index);
    void renderAlerts();

    PaymentBreakdown breakdown_;
    ProviderContainer* container_ = nullptr;
    QGridLayout* kpis_ = nullptr;
    std::vector<QWidget*> kpiCards_;
    QBoxLayout* pair_ = nullptr;
    PaymentDonut* donut_ = nullptr;
    std::vector<QWidget*> legendLines_;
    std::vector<QLabel*> legendShares_;
    QWidget* alerts_ = nullptr;
    QVBoxLayout* alertsColumn_ = nullptr;
    int kpiColumns_ = 3;
    bool besideRows_ = true;
    ProviderSubscription alertsSubscription_;
};

}  // namespace nelvo
