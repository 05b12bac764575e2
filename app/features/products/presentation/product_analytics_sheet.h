#pragma once

#include "core/format/format_context.h"
#include "features/analytics/analytics.h"
#include "features/products/presentation/products_sheet_frame.h"

#include <QCoroTask>

#include <string>

class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace nelvo {

class ProviderContainer;

// One product's analytics over a chosen period (7, 30 or 90 days, 30 at first) in four tabs:
// overview figures with the revenue trend, purchases with costs, stock movements with the branches,
// and alerts. It shows what the service answered for the period and keeps nothing of its own.
class ProductAnalyticsSheet final : public ProductsSheet {
    Q_OBJECT
public:
    ProductAnalyticsSheet(ProviderContainer& container, std::string productId, std::string productName,
                          FormatContext format, QWidget* parent);

    AnalyticsPeriod period() const { return period_; }
    void choosePeriod(AnalyticsPeriod period);
    QTabBar* tabBar() const { return tabBar_; }
    // The tab pages, once a snapshot is shown.
    QStackedWidget* pages() const { return pages_; }
    QComboBox* periodPicker() const { return periodPicker_; }
    // "loading", "error" or "tabs": what fills the space under the tab bar.
    QString shownState() const;

private:
    void watch();
    void showSnapshot(const ProductAnalyticsSnapshot& snapshot);
    QWidget* overviewTab(const ProductAnalyticsSnapshot& snapshot);
    QWidget* purchasesTab(const ProductAnalyticsSnapshot& snapshot);
    QWidget* movementsTab(const ProductAnalyticsSnapshot& snapshot);
    QWidget* alertsTab(const ProductAnalyticsSnapshot& snapshot);

    ProviderContainer& container_;
    std::string productId_;
    FormatContext format_;
    AnalyticsPeriod period_ = AnalyticsPeriod::last30Days;
    std::uint64_t generation_ = 0;
    QComboBox* periodPicker_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QStackedWidget* states_ = nullptr;
    QLabel* failure_ = nullptr;
};

// Opens the sheet over `context`'s window and completes when it closes.
QCoro::Task<void> showProductAnalyticsSheet(QWidget* context, ProviderContainer& container,
                                            std::string productId, std::string productName);

}  // namespace nelvo
