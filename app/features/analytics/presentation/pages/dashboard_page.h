#pragma once

#include "core/state/provider_subscription.h"
#include "features/analytics/domain/analytics_models.h"
#include "features/analytics/domain/product_analytics.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class DashboardController;
class ProviderContainer;
class SpinningRefreshButton;
class TrendBarsChart;
class BranchPerformanceChart;

// The operations overview of the chosen period: a manual sync and a fresh snapshot each time it
// opens, the sync banner, the hero sales card, the period and pulse figures, the trend and top
// products, branch performance, and customers and purchasing.
class DashboardPage final : public QWidget {
    Q_OBJECT

public:
    explicit DashboardPage(ProviderContainer* container, QWidget* parent = nullptr);

    // "skeleton", "error" or "content".
    QString contentState() const { return contentState_; }
    // The banner's wording, or empty while none shows.
    QString bannerText() const;
    bool bannerFailed() const { return bannerFailed_; }
    bool isSpinning() const;
    TrendBarsChart* trendChart() const { return trendChart_; }
    BranchPerformanceChart* branchChart() const { return branchChart_; }
    // Whether the trend and the top products stand side by side now.
    bool chartsSideBySide() const { return chartsSideBySide_; }

    // The header's refresh: a manual sync, then a fresh snapshot; failures are shown, never thrown.
    void refresh();
    void retrySync();
    void dismissBanner();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> handleRefresh();
    void render();
    void renderHeader();
    void renderBanner();
    void renderPeriod();
    void renderBody();
    void layoutCharts();
    std::pair<std::int64_t, std::int64_t> syncCounts() const;  // pending, failed

    ProviderContainer* container_ = nullptr;
    DashboardController* controller_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* headerMeta_ = nullptr;
    SpinningRefreshButton* spin_ = nullptr;
    QWidget* banner_ = nullptr;
    QLabel* bannerLabel_ = nullptr;
    QWidget* bannerRetry_ = nullptr;
    QPushButton* periodButtons_[3] = {nullptr, nullptr, nullptr};
    QVBoxLayout* content_ = nullptr;
    QBoxLayout* chartsRow_ = nullptr;
    QWidget* chartsHost_ = nullptr;
    TrendBarsChart* trendChart_ = nullptr;
    BranchPerformanceChart* branchChart_ = nullptr;
    QString contentState_;
    bool bannerFailed_ = false;
    bool chartsSideBySide_ = true;

    bool bannerDismissed_ = false;
    std::string rememberedHash_;
    bool opened_ = false;
    std::optional<AnalyticsPeriod> shownPeriod_;
    ProviderSubscription snapshotSubscription_;
    ProviderSubscription periodSubscription_;
    ProviderSubscription syncSubscription_;
    ProviderSubscription branchesSubscription_;
    ProviderSubscription sessionSubscription_;
};

}  // namespace nelvo
