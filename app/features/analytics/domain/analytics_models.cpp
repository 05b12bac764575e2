/*
 * Turns the JSON of the dashboard reads and the alert list into plain value structs, and sorts
 * alerts into severity groups. Each fromJson pulls its members through the strict helpers, so the
 * first member of a wrong kind throws and the caller gets no half-filled struct. Alert lists go
 * through decodeListAnswer, with the plain Json overload wrapping its argument and handing it to
 * the ParsedJson one. The grouping works on alerts already decoded and takes its choice of group
 * from alertGroupOf alone.
 */
#include "features/analytics/domain/analytics_models.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"

namespace nelvo {

namespace strict = json_api::strict;

namespace {

TrendPoint trendPoint(const Json& json) {
    return {strict::text(json, "label"), strict::number(json, "value")};
}

}  // namespace

DashboardSummary DashboardSummary::fromJson(const Json& data) {
    DashboardSummary summary;
    // A missing or null "periods" leaves the three sums at zero, so only a present value of
    // another kind fails here.
    if (const Json* periods = presentJsonMember(data, "periods")) {
        if (!periods->is_object()) {
            throw JsonDecodeError("periods", "must be an object");
        }
        // Filled by position in the order the struct declares: today, week, month. All three are
        // doubles, so a swapped pair would still compile.
        summary.periodSales = {strict::number(*periods, "today_sales"),
                               strict::number(*periods, "week_sales"),
                               strict::number(*periods, "month_sales")};
    }
    summary.salesTrend = strict::recordList(data, "sales_trend", trendPoint);
    summary.topProducts = strict::recordList(data, "top_products", [](const Json& json) {
        return TopProduct{strict::text(json, "name"), strict::number(json, "revenue")};
    });
    summary.branchPerformance = strict::recordList(data, "branch_performance", [](const Json& json) {
        return BranchPerformance{strict::text(json, "branch_id"), strict::number(json, "sales_total"),
                                 strict::integer(json, "sale_count")};
    });
    return summary;
}

SalesOverview SalesOverview::fromJson(const Json& data) {
    // Also positional: the invoice count comes before the sale count, and both are integers the
    // compiler cannot tell apart.
    return {strict::number(data, "sales_total"), strict::integer(data, "invoice_count"),
            strict::integer(data, "sale_count"), strict::number(data, "average_ticket"),
            strict::recordList(data, "trend", trendPoint)};
}

InventoryOverview InventoryOverview::fromJson(const Json& data) {
    // Four counts of one type in a row, so their order must follow the struct's fields.
    return {strict::integer(data, "total_records"), strict::integer(data, "healthy_count"),
            strict::integer(data, "low_stock_count"), strict::integer(data, "critical_stock_count"),
            strict::number(data, "inventory_value")};
}

CustomerOverview CustomerOverview::fromJson(const Json& data) {
    return {strict::integer(data, "customer_count"), strict::number(data, "prepaid_total"),
            strict::number(data, "debt_total"), strict::number(data, "net_balance_total"),
            strict::integer(data, "overdue_count")};
}

PurchasingOverview PurchasingOverview::fromJson(const Json& data) {
    return {strict::integer(data, "purchase_orders"), strict::integer(data, "purchase_entries"),
            strict::number(data, "received_total")};
}

OperationalAlert OperationalAlert::fromJson(const Json& json) {
    // The results are thrown away; the call matters only for its type check. Without the loop an
    // alert with a numeric "id" would be accepted.
    for (const char* checked : {"id", "code", "status"}) {
        strict::text(json, checked);
    }
    OperationalAlert alert;
    // The fallback repeats the struct's initialiser, because this assignment overwrites it even
    // when the key is missing. The same holds for "info" below; keep both places in step.
    alert.category = strict::text(json, "category", "general");
    alert.title = strict::text(json, "title");
    alert.message = strict::text(json, "message");
    alert.severity = strict::text(json, "severity", "info");
    if (const Json* read = presentJsonMember(json, "is_read")) {
        if (!read->is_boolean()) {
            throw JsonDecodeError("is_read", "must be a boolean");
        }
        alert.isRead = read->get<bool>();
    }
    const std::string detected = strict::text(json, "last_detected_at");
    // Empty text counts as no date. Other text takes whatever tryParse gives, so an empty result
    // leaves the alert undated instead of failing the list.
    if (!detected.empty()) {
        alert.lastDetectedAt = DateTime::tryParse(detected);
    }
    return alert;
}

std::vector<OperationalAlert> operationalAlertsFromAnswer(const ParsedJson& answer) {
    return decodeListAnswer(answer, "alerts", OperationalAlert::fromJson);
}

std::vector<OperationalAlert> operationalAlertsFromAnswer(const Json& answer) {
    return operationalAlertsFromAnswer(ParsedJson::of(answer));
}

// Any severity other than the two named ones, such as "medium" or empty text, falls into the last
// group, so groupAlerts drops no alert.
AlertGroup alertGroupOf(const std::string& severity) {
    if (severity == "critical") {
        return AlertGroup::critical;
    }
    return severity == "high" ? AlertGroup::high : AlertGroup::informational;
}

// Makes one pass over the alerts per group, which fixes the group order and keeps the incoming
// order inside each. Severities high, info, critical, high give critical with the third alert,
// high with the first and fourth, then informational with the second. The alerts are copied, so
// the input stays as it was.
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
