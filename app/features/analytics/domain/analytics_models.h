#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The dashboard's figures as the service sends them: amounts are reals in major units (never
// turned into minor units here), counts whole numbers. Decoding is strict: a missing or null member
// takes its default, but a member of another kind (a count sent as 3.0, an amount sent as text)
// throws JsonDecodeError, which fails the whole snapshot.

struct TrendPoint {
    std::string label{};
    double value = 0;
    bool operator==(const TrendPoint&) const = default;
};

struct TopProduct {
    std::string name{};
    double revenue = 0;
    bool operator==(const TopProduct&) const = default;
};

struct BranchPerformance {
    std::string branchId{};
    double salesTotal = 0;
    std::int64_t saleCount = 0;
    bool operator==(const BranchPerformance&) const = default;
};

struct SalesPeriodSummary {
    double todaySales = 0;
    double weekSales = 0;
    double monthSales = 0;
    bool operator==(const SalesPeriodSummary&) const = default;
};

struct DashboardSummary {
    SalesPeriodSummary periodSales{};
    std::vector<TrendPoint> salesTrend{};
    std::vector<TopProduct> topProducts{};
    std::vector<BranchPerformance> branchPerformance{};
    static DashboardSummary fromJson(const Json& data);
    bool operator==(const DashboardSummary&) const = default;
};

struct SalesOverview {
    double salesTotal = 0;
    std::int64_t invoiceCount = 0;
    std::int64_t saleCount = 0;
    double averageTicket = 0;
    std::vector<TrendPoint> trend{};
    static SalesOverview fromJson(const Json& data);
    bool operator==(const SalesOverview&) const = default;
};

struct InventoryOverview {
    std::int64_t totalRecords = 0;
    std::int64_t healthyCount = 0;
    std::int64_t lowStockCount = 0;
    std::int64_t criticalStockCount = 0;
    double inventoryValue = 0;
    static InventoryOverview fromJson(const Json& data);
    bool operator==(const InventoryOverview&) const = default;
};

struct CustomerOverview {
    std::int64_t customerCount = 0;
    double prepaidTotal = 0;
    double debtTotal = 0;
    double netBalanceTotal = 0;
    std::int64_t overdueCount = 0;
    static CustomerOverview fromJson(const Json& data);
    bool operator==(const CustomerOverview&) const = default;
};

struct PurchasingOverview {
    std::int64_t purchaseOrders = 0;
    std::int64_t purchaseEntries = 0;
    double receivedTotal = 0;
    static PurchasingOverview fromJson(const Json& data);
    bool operator==(const PurchasingOverview&) const = default;
};

struct AnalyticsSnapshot {
    DashboardSummary summary{};
    SalesOverview sales{};
    InventoryOverview inventory{};
    CustomerOverview customers{};
    PurchasingOverview purchasing{};
    // Local time on the device, taken once all five answers were decoded.
    DateTime fetchedAt{};
    bool operator==(const AnalyticsSnapshot&) const = default;
};

// One active alert of the tenant. Strict like the snapshot: every text key must hold text,
// "is_read" a boolean and a present "last_detected_at" text; "id", "code" and "status" are checked
// to be text and then dropped.
struct OperationalAlert {
    std::string category = "general";
    std::string title{};
    std::string message{};
    std::string severity = "info";
    bool isRead = false;
    std::optional<DateTime> lastDetectedAt{};

    static OperationalAlert fromJson(const Json& json);
    bool operator==(const OperationalAlert&) const = default;
};

// The answer's "data" list (missing or null: empty; another kind throws JsonDecodeError), objects
// decoded in order, other items skipped.
std::vector<OperationalAlert> operationalAlertsFromAnswer(const ParsedJson& answer);
std::vector<OperationalAlert> operationalAlertsFromAnswer(const Json& answer);

enum class AlertGroup { critical, high, informational };
// Exact comparison: "CRITICAL" is informational.
AlertGroup alertGroupOf(const std::string& severity);

struct AlertGroupSlice {
    AlertGroup group = AlertGroup::informational;
    std::vector<OperationalAlert> alerts{};
};
// The non-empty groups in the order critical, high, informational, each in the service's order.
std::vector<AlertGroupSlice> groupAlerts(const std::vector<OperationalAlert>& alerts);

}  // namespace nelvo
