/*
 * Turns the service's JSON answers into the stock-take, adjustment, alert and warehouse records.
 * Each fromApi starts from a default-made record and fills it key by key through the small readers
 * at the top, which settle what a null, a list of the wrong kind or a second spelling of a key
 * becomes. Records that hold others hand the nested JSON to those records' own fromApi, so a
 * report reads its session, and the session reads its lines and events. Figures are taken as sent:
 * no total, rate or discrepancy is worked out here.
 */
#include "features/operations/domain/inventory_count_records.h"

#include "core/json/json_api_read.h"

namespace nelvo {
namespace {

using json_api::member;
using json_api::objectMember;

// The fallback replaces null only, so a status sent as "" stays "" and does not become "draft".
// Callers repeat the default of the header here because the assignment overwrites the member's
// initial value.
std::string text(const Json& json, std::string_view key, std::string_view fallback = "") {
    const Json& value = member(json, key);
    return value.is_null() ? std::string(fallback) : json_api::textForm(value);
}

// Keeps "not given" apart from an empty text, which text() without a fallback would merge into "".
std::optional<std::string> optionalText(const Json& json, std::string_view key) {
    const Json& value = member(json, key);
    return value.is_null() ? std::nullopt : std::optional(json_api::textForm(value));
}

// The first that is present; an empty text is present.
std::optional<std::string> firstText(std::optional<std::string> first, std::optional<std::string> second) {
    // Argument order alone decides which key wins: "" before "123" gives "", while none before
    // "123" gives "123".
    return first ? first : second;
}

double real(const Json& json, std::string_view key) {
    return json_api::realOrZero(json, key);
}

// Nothing here catches a failed read, so one bad count inside a nested line ends the read of the
// session or report around it.
std::int64_t whole(const Json& json, std::string_view key) {
    return json_api::wholeNumber(json, key, 0);
}

std::optional<DateTime> date(const Json& json, std::string_view key) {
    return json_api::date(member(json, key));
}

// Only the JSON value true counts; null, or the text "true", reads as false.
bool flag(const Json& json, std::string_view key) {
    return member(json, key) == Json(true);
}

// R needs a static fromApi taking a Json. Anything but an array gives an empty list.
template <class R>
std::vector<R> listOf(const Json& json, std::string_view key) {
    std::vector<R> records;
    const Json& list = member(json, key);
    if (!list.is_array()) {
        return records;
    }
    records.reserve(list.size());
    for (const Json& element : list) {
        // No element is skipped: one that is no object is still read, through objectOrEmpty, so
        // the records keep the number and order of the elements.
        records.push_back(R::fromApi(json_api::objectOrEmpty(element)));
    }
    return records;
}

// A quantity of an alert: from its non-empty "stock" object (0 when that lacks it), else the flat
// key (none when missing or null).
std::optional<double> alertQuantity(const Json& json, std::string_view key) {
    const Json& stock = objectMember(json, "stock");
    // The object wins as a whole, not key by key: with a stock of {"available_quantity": 3} beside
    // a flat minimum_level of 5, the available quantity is 3 and the minimum level 0.
    if (!stock.empty()) {
        return real(stock, key);
    }
    return json_api::optionalReal(json, key);
}

}  // namespace

InventoryCountLineRecord InventoryCountLineRecord::fromApi(const Json& json) {
    InventoryCountLineRecord r;
    r.id = text(json, "id");
    r.storeProductId = text(json, "store_product_id");
    r.countState = text(json, "count_state", "pending");
    r.productName = text(json, "product_name");
    r.sku = optionalText(json, "sku");
    r.primaryBarcode = firstText(optionalText(json, "primary_barcode"), optionalText(json, "barcode"));
    r.categoryName = optionalText(json, "category_name");
    r.variantName = optionalText(json, "variant_name");
    r.baseUnitCode = firstText(optionalText(json, "base_unit_code"), optionalText(json, "unit_code"));
    r.expectedQuantity = real(json, "expected_quantity");
    // Stays optional so that a line without a count can be told from one counted as 0.
    r.countedQuantity = json_api::optionalReal(json, "counted_quantity");
    r.discrepancyQuantity = real(json, "discrepancy_quantity");
    r.scanCount = whole(json, "scan_count");
    r.position = whole(json, "position");
    return r;
}

InventoryCountEventRecord InventoryCountEventRecord::fromApi(const Json& json) {
    InventoryCountEventRecord r;
    r.eventType = text(json, "event_type");
    // The nested actor's name comes before the flat key; the flat key serves only when the object
    // gives no name.
    r.actorName =
        firstText(optionalText(objectMember(json, "actor"), "name"), optionalText(json, "actor_name"));
    r.quantityDelta = real(json, "quantity_delta");
    r.occurredAt = date(json, "occurred_at");
    return r;
}

InventoryCountSessionRecord InventoryCountSessionRecord::fromApi(const Json& json) {
    InventoryCountSessionRecord r;
    r.id = text(json, "id");
    r.sessionNumber = text(json, "session_number");
    r.name = text(json, "name");
    r.scopeType = text(json, "scope_type", "full");
    r.status = text(json, "status", "draft");
    r.progressPercentage = real(json, "progress_percentage");
    r.totalLines = whole(json, "total_lines");
    r.countedLines = whole(json, "counted_lines");
    r.remainingLines = whole(json, "remaining_lines");
    r.discrepancyLines = whole(json, "discrepancy_lines");
    r.expectedTotalQuantity = real(json, "expected_total_quantity");
    r.countedTotalQuantity = real(json, "counted_total_quantity");
    r.accuracyPercentage = real(json, "accuracy_percentage");
    r.durationSeconds = whole(json, "duration_seconds");
    // Here the flat key comes first, the reverse of the order used for alerts, so the two differ
    // when an answer carries both names and they disagree.
    r.branchName =
        firstText(optionalText(json, "branch_name"), optionalText(objectMember(json, "branch"), "name"));
    r.lines = listOf<InventoryCountLineRecord>(json, "lines");
    r.recentEvents = listOf<InventoryCountEventRecord>(json, "recent_events");
    return r;
}

InventoryAdjustmentLineRecord InventoryAdjustmentLineRecord::fromApi(const Json& json) {
    InventoryAdjustmentLineRecord r;
    // Flat names win over the nested product and variant objects, as with the session's branch
    // name.
    r.productName =
        firstText(optionalText(json, "product_name"), optionalText(objectMember(json, "product"), "name"));
    r.variantName =
        firstText(optionalText(json, "variant_name"), optionalText(objectMember(json, "variant"), "name"));
    r.quantity = real(json, "quantity");
    r.unitCode = optionalText(json, "unit_code");
    return r;
}

InventoryAdjustmentRecord InventoryAdjustmentRecord::fromApi(const Json& json) {
    InventoryAdjustmentRecord r;
    r.adjustmentNumber = text(json, "adjustment_number");
    r.adjustmentType = text(json, "adjustment_type");
    r.reasonCode = text(json, "reason_code");
    r.note = optionalText(json, "note");
    r.occurredAt = date(json, "occurred_at");
    r.lines = listOf<InventoryAdjustmentLineRecord>(json, "lines");
    return r;
}

InventoryCountReportRecord InventoryCountReportRecord::fromApi(const Json& json) {
    InventoryCountReportRecord r;
    // Without a summary this is still a session, with the status "draft" and zero figures, not an
    // absent one.
    r.summary = InventoryCountSessionRecord::fromApi(objectMember(json, "summary"));
    // These come from the report's own keys, separate from the lines and recent events the summary
    // may carry; neither set is copied into the other.
    r.lines = listOf<InventoryCountLineRecord>(json, "lines");
    r.events = listOf<InventoryCountEventRecord>(json, "events");
    r.adjustments = listOf<InventoryAdjustmentRecord>(json, "adjustments");
    r.filenameBase = text(objectMember(json, "export"), "filename_base", "inventory-count-report");
    const Json& insights = objectMember(json, "insights");
    r.discrepancyRatePercentage = real(insights, "discrepancy_rate_percentage");
    r.scanEventsPerMinute = real(insights, "scan_events_per_minute");
    // Nested inside the insights: when those are missing, both rates read as 0 and the variance
    // names stay none.
    const Json& largest = objectMember(insights, "largest_variance_line");
    r.largestVarianceProductName = optionalText(largest, "product_name");
    r.largestVarianceVariantName = optionalText(largest, "variant_name");
    // real() gives 0 for a missing number, so without this test a report with no such line would
    // show a variance of 0. A line that is there but lacks the quantity does give 0.
    if (!largest.empty()) {
        r.largestVarianceQuantity = real(largest, "discrepancy_quantity");
    }
    return r;
}

InventoryCountPerformanceInsightsRecord InventoryCountPerformanceInsightsRecord::fromApi(const Json& json) {
    InventoryCountPerformanceInsightsRecord r;
    r.openSessions = whole(json, "open_sessions");
    r.approvedSessions = whole(json, "approved_sessions");
    r.averageAccuracyPercentage = real(json, "average_accuracy_percentage");
    r.scanEventsRecorded = whole(json, "scan_events_recorded");
    return r;
}

// A missing list or insights object leaves the same empty list and zeros as a default-made
// dashboard.
InventoryCountDashboardRecord InventoryCountDashboardRecord::fromApi(const Json& json) {
    InventoryCountDashboardRecord r;
    r.totalProducts = whole(json, "total_products");
    r.countedItems = whole(json, "counted_items");
    r.remainingItems = whole(json, "remaining_items");
    r.inventoryAccuracyPercentage = real(json, "inventory_accuracy_percentage");
    r.totalDiscrepancies = whole(json, "total_discrepancies");
    r.lowStockProducts = whole(json, "low_stock_products");
    r.outOfStockProducts = whole(json, "out_of_stock_products");
    r.recentSessions = listOf<InventoryCountSessionRecord>(json, "recent_sessions");
    r.performanceInsights =
        InventoryCountPerformanceInsightsRecord::fromApi(objectMember(json, "performance_insights"));
    return r;
}

InventoryAlertRecord InventoryAlertRecord::fromApi(const Json& json) {
    InventoryAlertRecord r;
    r.severity = text(json, "severity");
    r.productName =
        firstText(optionalText(objectMember(json, "product"), "name"), optionalText(json, "product_name"));
    r.variantName =
        firstText(optionalText(objectMember(json, "variant"), "name"), optionalText(json, "variant_name"));
    r.branchName =
        firstText(optionalText(objectMember(json, "branch"), "name"), optionalText(json, "branch_name"));
    // Both quantities choose between the stock object and the flat keys by the same test, so they
    // come from the same place.
    r.availableQuantity = alertQuantity(json, "available_quantity");
    r.minimumLevel = alertQuantity(json, "minimum_level");
    r.recommendedAction = optionalText(json, "recommended_action");
    return r;
}

InventoryWarehouseRecord InventoryWarehouseRecord::fromApi(const Json& json) {
    InventoryWarehouseRecord r;
    r.id = text(json, "id");
    r.name = text(json, "name");
    r.isPrimary = flag(json, "is_primary");
    return r;
}

InventoryCountScanResult InventoryCountScanResult::fromApi(const Json& json) {
    InventoryCountScanResult r;
    r.status = text(json, "status", "not_found");
    r.session = InventoryCountSessionRecord::fromApi(objectMember(json, "session"));
    // Null has to be tested before objectOrEmpty, which would otherwise lead to a line full of
    // defaults with the state "pending" where the scan has no line at all.
    if (const Json& line = member(json, "line"); !line.is_null()) {
        r.line = InventoryCountLineRecord::fromApi(json_api::objectOrEmpty(line));
    }
    r.candidates = listOf<InventoryCountLineRecord>(json, "candidates");
    return r;
}

}  // namespace nelvo
