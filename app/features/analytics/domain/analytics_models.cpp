#include "features/analytics/domain/analytics_models.h"

#include "core/json/json_decode_error.h"
#include "core/json/paged_list_items.h"
#include "features/analytics/domain/strict_json.h"

namespace nelvo {

using namespace analytics_json;

namespace {

TrendPoint trendPoint(const Json& json) {
    return {strictText(json, "label"), strictReal(json, "value")};
}

}  // namespace

const Json& analyticsDataObject(const Json& answer) {
    static const Json empty = Json::object();
    if (!answer.is_object()) {
        return empty;
    }
    const Json* data = present(answer, "data");
    if (!data) {
        return empty;
    }
    if (!data->is_object()) {
        throw JsonDecodeError("data", "must be an object");
    }
    return *data;
}

DashboardSummary DashboardSummary::fromJson(const Json& data) {
    DashboardSummary summary;
    if (const Json* periods = present(data, "periods")) {
        if (!periods->is_object()) {
            throw JsonDecodeError("periods", "must be an object");
        }
        summary.periodSales = {strictReal(*periods, "today_sales"), strictReal(*periods, "week_sales"),
                               strictReal(*periods, "month_sales")};
    }
    summary.salesTrend = strictList<TrendPoint>(data, "sales_trend", trendPoint);
    summary.topProducts = strictList<TopProduct>(data, "top_products", [](const Json& json) {
        return TopProduct{strictText(json, "name"), strictReal(json, "revenue")};
    });
    summary.branchPerformance =
        strictList<BranchPerformance>(data, "branch_performance", [](const Json& json) {
            return BranchPerformance{strictText(json, "branch_id"), strictReal(json, "sales_total"),
                                     strictWhole(json, "sale_count")};
        });
    return summary;
}

SalesOverview SalesOverview::fromJson(const Json& data) {
    return {strictReal(data, "sales_total"), strictWhole(data, "invoice_count"),
            strictWhole(data, "sale_count"), strictReal(data, "average_ticket"),
            strictList<TrendPoint>(data, "trend", trendPoint)};
}

InventoryOverview InventoryOverview::fromJson(const Json& data) {
    return {strictWhole(data, "total_records"), strictWhole(data, "healthy_count"),
            strictWhole(data, "low_stock_count"), strictWhole(data, "critical_stock_count"),
            strictReal(data, "inventory_value")};
}

CustomerOverview CustomerOverview::fromJson(const Json& data) {
    return {strictWhole(data, "customer_count"), strictReal(data, "prepaid_total"),
            strictReal(data, "debt_total"), strictReal(data, "net_balance_total"),
            strictWhole(data, "overdue_count")};
}

PurchasingOverview PurchasingOverview::fromJson(const Json& data) {
    return {strictWhole(data, "purchase_orders"), strictWhole(data, "purchase_entries"),
            strictReal(data, "received_total")};
}

OperationalAlert OperationalAlert::fromJson(const Json& json) {
    for (const char* checked : {"id", "code", "status"}) {
        strictText(json, checked);
    }
    OperationalAlert alert;
    alert.category = strictText(json, "category", "general");
    alert.title = strictText(json, "title");
    alert.message = strictText(json, "message");
    alert.severity = strictText(json, "severity", "info");
    if (const Json* read = present(json, "is_read")) {
        if (!read->is_boolean()) {
            throw JsonDecodeError("is_read", "must be a boolean");
        }
        alert.isRead = read->get<bool>();
    }
    const std::string detected = strictText(json, "last_detected_at");
    if (!detected.empty()) {
        alert.lastDetectedAt = DateTime::tryParse(detected);
    }
    return alert;
}

std::vector<OperationalAlert> operationalAlertsFromAnswer(const Json& answer) {
    return decodeListAnswer(answer, "alerts", OperationalAlert::fromJson);
}

AlertGroup alertGroupOf(const std::string& severity) {
    if (severity == "critical") {
        return AlertGroup::critical;
    }
    return severity == "high" ? AlertGroup::high : AlertGroup::informational;
}

std::vector<AlertGroupSlice> groupAlerts(const std::vector<OperationalAlert>& alerts) {
    std::vector<AlertGroupSlice> groups;
    for (const AlertGroup group : {AlertGroup::critical, AlertGroup::high, AlertGroup::informational}) {
        AlertGroupSlice slice{group, {}};
        for (const OperationalAlert& alert : alerts) {
            if (alertGroupOf(alert.severity) == group) {
                slice.alerts.push_back(alert);
            }
        }
        if (!slice.alerts.empty()) {
            groups.push_back(std::move(slice));
        }
    }
    return groups;
}

}  // namespace nelvo
