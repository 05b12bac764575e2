#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The stock-take and inventory insight records, read from the service's answers alone (nothing of
// them is kept on the device). Counts are whole numbers: a count sent as text fails the whole read
// with JsonDecodeError. Every other field reads tolerantly, with the defaults below.

// One product or variant to be counted in a session.
struct InventoryCountLineRecord {
    std::string id{};
    std::string storeProductId{};
    std::string countState = "pending";
    std::string productName{};
    std::optional<std::string> sku{};
    std::optional<std::string> primaryBarcode{};
    std::optional<std::string> categoryName{};
    std::optional<std::string> variantName{};
    std::optional<std::string> baseUnitCode{};
    double expectedQuantity = 0;
    std::optional<double> countedQuantity{};
    double discrepancyQuantity = 0;
    std::int64_t scanCount = 0;
    std::int64_t position = 0;

    // Exact, case-sensitive states: "shortage" or "overstock"; "matched".
    bool hasDiscrepancy() const { return countState == "shortage" || countState == "overstock"; }
    bool isMatched() const { return countState == "matched"; }

    static InventoryCountLineRecord fromApi(const Json& json);

    bool operator==(const InventoryCountLineRecord&) const = default;
};

// One entry of a session's activity.
struct InventoryCountEventRecord {
    std::string eventType{};
    std::optional<std::string> actorName{};
    double quantityDelta = 0;
    std::optional<DateTime> occurredAt{};

    static InventoryCountEventRecord fromApi(const Json& json);

    bool operator==(const InventoryCountEventRecord&) const = default;
};

// A stock-take of a store or branch.
struct InventoryCountSessionRecord {
    std::string id{};
    std::string sessionNumber{};
    std::string name{};
    std::string scopeType = "full";
    std::string status = "draft";
    double progressPercentage = 0;
    std::int64_t totalLines = 0;
    std::int64_t countedLines = 0;
    std::int64_t remainingLines = 0;
    std::int64_t discrepancyLines = 0;
    double expectedTotalQuantity = 0;
    double countedTotalQuantity = 0;
    double accuracyPercentage = 0;
    std::int64_t durationSeconds = 0;
    std::optional<std::string> branchName{};
    std::vector<InventoryCountLineRecord> lines{};
    std::vector<InventoryCountEventRecord> recentEvents{};

    static InventoryCountSessionRecord fromApi(const Json& json);

    bool operator==(const InventoryCountSessionRecord&) const = default;
};

struct InventoryAdjustmentLineRecord {
    std::optional<std::string> productName{};
    std::optional<std::string> variantName{};
    double quantity = 0;
    std::optional<std::string> unitCode{};

    static InventoryAdjustmentLineRecord fromApi(const Json& json);

    bool operator==(const InventoryAdjustmentLineRecord&) const = default;
};

// A posted inventory adjustment, as the history and a count report list it.
struct InventoryAdjustmentRecord {
    std::string adjustmentNumber{};
    std::string adjustmentType{};
    std::string reasonCode{};
    std::optional<std::string> note{};
    std::optional<DateTime> occurredAt{};
    std::vector<InventoryAdjustmentLineRecord> lines{};

    static InventoryAdjustmentRecord fromApi(const Json& json);

    bool operator==(const InventoryAdjustmentRecord&) const = default;
};

// The report of one session; `filenameBase` names the CSV and PDF files saved from it.
struct InventoryCountReportRecord {
    InventoryCountSessionRecord summary{};
    std::vector<InventoryCountLineRecord> lines{};
    std::vector<InventoryCountEventRecord> events{};
    std::vector<InventoryAdjustmentRecord> adjustments{};
    std::string filenameBase = "inventory-count-report";
    double discrepancyRatePercentage = 0;
    double scanEventsPerMinute = 0;
    std::optional<std::string> largestVarianceProductName{};
    std::optional<std::string> largestVarianceVariantName{};
    std::optional<double> largestVarianceQuantity{};

    static InventoryCountReportRecord fromApi(const Json& json);

    bool operator==(const InventoryCountReportRecord&) const = default;
};

struct InventoryCountPerformanceInsightsRecord {
    std::int64_t openSessions = 0;
    std::int64_t approvedSessions = 0;
    double averageAccuracyPercentage = 0;
    std::int64_t scanEventsRecorded = 0;

    static InventoryCountPerformanceInsightsRecord fromApi(const Json& json);

    bool operator==(const InventoryCountPerformanceInsightsRecord&) const = default;
};

// The counting dashboard of the active store (or one of its branches). A default-made one is the
// empty dashboard shown without an active store.
struct InventoryCountDashboardRecord {
    std::int64_t totalProducts = 0;
    std::int64_t countedItems = 0;
    std::int64_t remainingItems = 0;
    double inventoryAccuracyPercentage = 0;
    std::int64_t totalDiscrepancies = 0;
    std::int64_t lowStockProducts = 0;
    std::int64_t outOfStockProducts = 0;
    std::vector<InventoryCountSessionRecord> recentSessions{};
    InventoryCountPerformanceInsightsRecord performanceInsights{};

    static InventoryCountDashboardRecord fromApi(const Json& json);

    bool operator==(const InventoryCountDashboardRecord&) const = default;
};

// A stock alert. Its names prefer the nested objects over the flat keys.
struct InventoryAlertRecord {
    std::string severity{};
    std::optional<std::string> productName{};
    std::optional<std::string> variantName{};
    std::optional<std::string> branchName{};
    std::optional<double> availableQuantity{};
    std::optional<double> minimumLevel{};
    std::optional<std::string> recommendedAction{};

    static InventoryAlertRecord fromApi(const Json& json);

    bool operator==(const InventoryAlertRecord&) const = default;
};

// A warehouse offered as the location of a new count session.
struct InventoryWarehouseRecord {
    std::string id{};
    std::string name{};
    bool isPrimary = false;

    static InventoryWarehouseRecord fromApi(const Json& json);

    bool operator==(const InventoryWarehouseRecord&) const = default;
};

// The answer to one scan: "matched" (counted on `line`), "ambiguous" (`candidates` match the
// barcode), anything else matched no line.
struct InventoryCountScanResult {
    std::string status = "not_found";
    InventoryCountSessionRecord session{};
    std::optional<InventoryCountLineRecord> line{};
    std::vector<InventoryCountLineRecord> candidates{};

    static InventoryCountScanResult fromApi(const Json& json);

    bool operator==(const InventoryCountScanResult&) const = default;
};

}  // namespace nelvo
