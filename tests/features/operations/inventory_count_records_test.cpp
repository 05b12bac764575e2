/*
 * Checks how the counting records are read from JSON: sessions, lines, reports, warehouses, alerts
 * and scan results. Most fields are tolerant and fall back to a default or to a nested value, and
 * the first test fixes which source wins. Whole-number counts are strict, and the second test
 * shows that one bad count makes the read of the entire record throw.
 */
#include "features/operations/domain/inventory_count_records.h"
#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(InventoryCountRecordsTest, TolerantFieldsTakeTheirDefaultsAndPresentValuesStay) {
    const InventoryCountLineRecord pending = InventoryCountLineRecord::fromApi(Json::object());
    EXPECT_EQ(pending.countState, "pending");
    EXPECT_FALSE(pending.hasDiscrepancy());
    EXPECT_FALSE(pending.isMatched());
    // The state is compared exactly as sent, so upper case does not count as a discrepancy.
    EXPECT_FALSE(InventoryCountLineRecord::fromApi(Json{{"count_state", "OVERSTOCK"}}).hasDiscrepancy());
    EXPECT_TRUE(InventoryCountLineRecord::fromApi(Json{{"count_state", "shortage"}}).hasDiscrepancy());
    // A counted zero is a real result and differs from null, which means that nobody has counted
    // the line yet.
    EXPECT_EQ(InventoryCountLineRecord::fromApi(Json{{"counted_quantity", 0}}).countedQuantity, 0.0);
    EXPECT_FALSE(InventoryCountLineRecord::fromApi(Json{{"counted_quantity", nullptr}}).countedQuantity);
    // Without a primary barcode the plain barcode key fills the field.
    EXPECT_EQ(InventoryCountLineRecord::fromApi(Json{{"barcode", "590"}, {"unit_code", "kg"}}).primaryBarcode,
              "590");

    const InventoryCountSessionRecord empty = InventoryCountSessionRecord::fromApi(Json::object());
    EXPECT_EQ(empty.scopeType, "full");
    EXPECT_EQ(empty.status, "draft");
    EXPECT_TRUE(empty.id.empty());
    // The default stands in for a missing status, not for an empty one: empty text is a present
    // value and stays.
    EXPECT_EQ(InventoryCountSessionRecord::fromApi(Json{{"status", ""}}).status, "");
    EXPECT_EQ(InventoryCountSessionRecord::fromApi(Json{{"accuracy_percentage", "81.5"}}).accuracyPercentage,
              81.5);
    // Text that holds a number is read as that number, as with 81.5 above; other text gives 0.
    EXPECT_EQ(InventoryCountSessionRecord::fromApi(Json{{"accuracy_percentage", "high"}}).accuracyPercentage,
              0);
    // The flat name wins even when it is empty. The nested branch is consulted when the flat value
    // is null, as the next check shows.
    EXPECT_EQ(InventoryCountSessionRecord::fromApi(Json{{"branch_name", ""}, {"branch", {{"name", "Front"}}}})
                  .branchName,
              "");
    EXPECT_EQ(
        InventoryCountSessionRecord::fromApi(Json{{"branch_name", nullptr}, {"branch", {{"name", "Front"}}}})
            .branchName,
        "Front");
    const auto listed =
        InventoryCountSessionRecord::fromApi(Json{{"lines", Json::array({7, nullptr, {{"id", "l1"}}})}});
    // Entries that are not objects still take a place in the list as default lines, so the count
    // and the positions match what was sent.
    ASSERT_EQ(listed.lines.size(), 3u);
    EXPECT_EQ(listed.lines[0].countState, "pending");
    EXPECT_EQ(listed.lines[2].id, "l1");

    EXPECT_EQ(InventoryCountReportRecord::fromApi(Json{{"export", Json::object()}}).filenameBase,
              "inventory-count-report");
    EXPECT_EQ(InventoryCountReportRecord::fromApi(Json{{"export", {{"filename_base", ""}}}}).filenameBase,
              "");
    // An empty object means that there is no largest variance. Once the object holds something,
    // even just a product name, a missing quantity reads as 0.
    EXPECT_FALSE(
        InventoryCountReportRecord::fromApi(Json{{"insights", {{"largest_variance_line", Json::object()}}}})
            .largestVarianceQuantity);
    EXPECT_EQ(InventoryCountReportRecord::fromApi(
                  Json{{"insights", {{"largest_variance_line", {{"product_name", "Tea"}}}}}})
                  .largestVarianceQuantity,
              0.0);

    // Only a real boolean true marks the primary warehouse; neither the number 1 nor the text
    // "true" does.
    EXPECT_FALSE(InventoryWarehouseRecord::fromApi(Json{{"is_primary", 1}}).isPrimary);
    EXPECT_FALSE(InventoryWarehouseRecord::fromApi(Json{{"is_primary", "true"}}).isPrimary);
    EXPECT_TRUE(InventoryWarehouseRecord::fromApi(Json{{"is_primary", true}}).isPrimary);

    const auto stocked = InventoryAlertRecord::fromApi(Json{{"stock", {{"minimum_level", 2}}},
                                                            {"available_quantity", 9},
                                                            {"product", {{"name", "Tea"}}},
                                                            {"product_name", "Flat"}});
    // When a stock object is present its figures are used even where they are missing, so the flat
    // 9 is ignored and the result is 0. The flat figure counts when there is no stock object, as
    // the 4 below shows.
    EXPECT_EQ(stocked.availableQuantity, 0.0);
    EXPECT_EQ(stocked.minimumLevel, 2.0);
    EXPECT_EQ(stocked.productName, "Tea");
    EXPECT_FALSE(InventoryAlertRecord::fromApi(Json::object()).availableQuantity);
    EXPECT_EQ(InventoryAlertRecord::fromApi(Json{{"available_quantity", 4}}).availableQuantity, 4.0);

    const auto scan = InventoryCountScanResult::fromApi(Json{{"status", "matched"}});
    EXPECT_FALSE(scan.line);
    EXPECT_TRUE(scan.session.id.empty());
    EXPECT_EQ(InventoryCountScanResult::fromApi(Json::object()).status, "not_found");
}

TEST(InventoryCountRecordsTest, AWholeCountSentAsTextFailsTheWholeRead) {
    // A percentage may come as text but a line count may not, so "6" throws where "81.5" was
    // accepted.
    EXPECT_THROW(InventoryCountSessionRecord::fromApi(Json{{"total_lines", "6"}}), JsonDecodeError);
    // The bad scan count sits inside one line, yet the error leaves the session read; the line is
    // not skipped.
    EXPECT_THROW(InventoryCountSessionRecord::fromApi(Json{{"lines", Json::array({{{"scan_count", "2"}}})}}),
                 JsonDecodeError);
    EXPECT_THROW(
        InventoryCountDashboardRecord::fromApi(Json{{"performance_insights", {{"open_sessions", "1"}}}}),
        JsonDecodeError);
    // A fractional number is accepted and cut, not rounded: 6.9 gives 6.
    EXPECT_EQ(InventoryCountSessionRecord::fromApi(Json{{"total_lines", 6.9}}).totalLines, 6);
}

}  // namespace
}  // namespace nelvo
