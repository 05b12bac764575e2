#pragma once

#include "features/analytics/domain/analytics_models.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The dashboard's sync banner: shown while work waits or failed, unless the user dismissed these
// very counts ("<pending>_<failed>"), or dismissed any counts since the last refresh.
struct DashboardBanner {
    bool failed = false;  // the failed wording, the danger colour and a retry link
    std::int64_t count = 0;
};
std::string dashboardBannerHash(std::int64_t pending, std::int64_t failed);
std::optional<DashboardBanner> dashboardBannerFor(std::int64_t pending, std::int64_t failed, bool dismissed,
                                                  const std::string& rememberedHash);

// One bar of the sales trend: its height as a share of the chart (0.05 to 1), whether its value is
// written above it (first, last and the tall ones) and whether it is the strong last bar.
struct TrendBar {
    double fraction = 0.05;
    bool valueLabel = false;
    bool last = false;
};
std::vector<TrendBar> trendBars(const std::vector<TrendPoint>& points);
// The sales overview's trend when it has points, else the summary's.
const std::vector<TrendPoint>& dashboardTrendOf(const AnalyticsSnapshot& snapshot);

// A bar of a ranking (top products, branches): the share of the largest, 0.02 to 1; 0 when the
// largest is not above 0 (then the floor).
double rankingFill(double value, double largest);

// The branch's name from the branch list; an unknown id itself when it is short, else "…" and its
// last six characters.
QString branchRowName(const std::string& branchId, const std::map<std::string, std::string>& names);

// Side by side from 560 logical pixels of width; stacked below.
inline bool dashboardChartsSideBySide(int width) {
    return width >= 560;
}

}  // namespace nelvo
