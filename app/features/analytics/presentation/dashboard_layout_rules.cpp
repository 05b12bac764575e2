/*
 * Holds the dashboard's display decisions as plain functions of their arguments, with no widgets
 * or stored state. They decide which sync banner to show, how long bars are drawn and which texts
 * and data stand in when the preferred ones are missing.
 */
#include "features/analytics/presentation/dashboard_layout_rules.h"

#include <QString>

#include <algorithm>

namespace nelvo {

std::string dashboardBannerHash(std::int64_t pending, std::int64_t failed) {
    // Pending comes first: 3 pending and 1 failed give "3_1".
    return std::to_string(pending) + "_" + std::to_string(failed);
}

std::optional<DashboardBanner> dashboardBannerFor(std::int64_t pending, std::int64_t failed, bool dismissed,
                                                  const std::string& rememberedHash) {
    if ((pending <= 0 && failed <= 0) || dismissed ||
        dashboardBannerHash(pending, failed) == rememberedHash) {
        return std::nullopt;
    }
    // Failures win over waiting work: 5 pending and 2 failed show the failed banner with 2.
    if (failed > 0) {
        return DashboardBanner{true, failed};
    }
    return DashboardBanner{false, pending};
}

std::vector<TrendBar> trendBars(const std::vector<TrendPoint>& points) {
    double largest = 0;
    for (const TrendPoint& point : points) {
        largest = std::max(largest, point.value);
    }
    std::vector<TrendBar> bars;
    bars.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        TrendBar bar;
        // Values 100, 40 and 2 give 1, 0.4 and 0.05, the last raised from 0.02. With nothing above
        // 0, the division is skipped.
        bar.fraction = largest > 0 ? std::clamp(points[i].value / largest, 0.05, 1.0) : 0.05;
        bar.last = i + 1 == points.size();
        bar.valueLabel = i == 0 || bar.last || bar.fraction >= 0.75;
        bars.push_back(bar);
    }
    return bars;
}

const std::vector<TrendPoint>& dashboardTrendOf(const AnalyticsSnapshot& snapshot) {
    // The result refers into the snapshot, which must outlive it.
    return snapshot.sales.trend.empty() ? snapshot.summary.salesTrend : snapshot.sales.trend;
}

double rankingFill(double value, double largest) {
    const double share = largest > 0 ? value / largest : 0.0;
    return std::clamp(share, 0.02, 1.0);
}

QString branchRowName(const std::string& branchId, const std::map<std::string, std::string>& names) {
    if (const auto found = names.find(branchId); found != names.end()) {
        return QString::fromStdString(found->second);
    }
    const QString id = QString::fromStdString(branchId);
    // Nine characters are the first to be shortened: "abcdefghi" becomes "…defghi".
    return id.size() <= 8 ? id : QStringLiteral("\u2026") + id.right(6);
}

}  // namespace nelvo
