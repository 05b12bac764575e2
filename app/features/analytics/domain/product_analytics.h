#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

enum class AnalyticsPeriod { last7Days, last30Days, last90Days };
inline constexpr std::array<AnalyticsPeriod, 3> kAnalyticsPeriods{
    AnalyticsPeriod::last7Days, AnalyticsPeriod::last30Days, AnalyticsPeriod::last90Days};
// "last_7_days", "last_30_days", "last_90_days".
std::string analyticsPeriodValue(AnalyticsPeriod period);
// "7D", "30D", "90D" in every language.
QString analyticsPeriodLabel(AnalyticsPeriod period);

struct ProductAnalyticsSummary {
    double unitsSold = 0;
    double revenue = 0;
    double grossMarginPct = 0;
    double stockValue = 0;
    bool operator==(const ProductAnalyticsSummary&) const = default;
};

struct ProductSalesTrendPoint {
    std::string label{};
    double revenue = 0;
    bool operator==(const ProductSalesTrendPoint&) const = default;
};

struct ProductCostHistoryEntry {
    std::optional<DateTime> date{};
    std::optional<std::string> supplierName{};
    double quantity = 0;
    std::optional<std::string> currencyCode{};
    double unitCost = 0;
    std::optional<double> exchangeRate{};
    std::optional<double> unitCostBaseCurrency{};
    bool operator==(const ProductCostHistoryEntry&) const = default;
};

struct ProductMovementStat {
    std::string movementType{};
    double quantity = 0;
    bool operator==(const ProductMovementStat&) const = default;
};

struct ProductBranchStat {
    std::string branchId{};
    std::optional<std::string> branchName{};
    double stockOnHand = 0;
    double unitsSold = 0;
    bool operator==(const ProductBranchStat&) const = default;
};

struct ProductAnalyticsAlert {
    std::string type{};
    std::string severity{"info"};
    std::string message{};
    bool operator==(const ProductAnalyticsAlert&) const = default;
};

// One product's analytics over a period, as the service answers them. Reading is tolerant: a part
// of the wrong kind reads as empty, numbers come from numbers or numeric texts (else 0), dates from
// ISO texts (else none).
struct ProductAnalyticsSnapshot {
    std::optional<std::string> currencyCode{};
    ProductAnalyticsSummary summary{};
    std::vector<ProductSalesTrendPoint> salesTrend{};
    std::vector<ProductCostHistoryEntry> purchaseHistory{};
    std::vector<ProductMovementStat> movementBreakdown{};
    std::vector<ProductBranchStat> branchBreakdown{};
    std::vector<ProductAnalyticsAlert> alerts{};

    static ProductAnalyticsSnapshot fromJson(const Json& json);
    bool operator==(const ProductAnalyticsSnapshot&) const = default;
};

// The chart's bottom-title interval: the number of points over 5, at least 1.
double salesTrendLabelInterval(std::size_t points);
// The label under the axis value `value`: that of the nearest point, none past either end.
std::optional<std::string> salesTrendLabelAt(const std::vector<ProductSalesTrendPoint>& points, double value);
// The movements' shares in percent with no decimals ("0" for all when the total is not above 0).
std::vector<QString> movementShares(const std::vector<ProductMovementStat>& movements);
// Whether a purchase shows its conversion into the snapshot's currency.
bool showsConversion(const ProductCostHistoryEntry& entry,
                     const std::optional<std::string>& snapshotCurrency);
// 12.345 gives "12.3%".
QString grossMarginText(double percent);
// The ring's slice values: a negative quantity is drawn as an empty slice.
std::vector<double> movementRingValues(const std::vector<ProductMovementStat>& movements);

enum class AnalyticsAlertTone { critical, warning, info };
AnalyticsAlertTone analyticsAlertTone(const std::string& severity);

}  // namespace nelvo
