/*
 * Reads one product's analytics through the provider from a deliberately untidy answer and checks
 * what each odd member falls back to. It then counts requests to show that a result is kept per
 * pair of period and product, and at the end calls the remote source directly, past the provider.
 */
#include "features/analytics/domain/product_analytics.h"

#include "analytics_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

using test::AnalyticsServiceTest;

TEST_F(AnalyticsServiceTest, ProductAnalyticsReadTolerantlyInsideDataAndOncePerProductAndPeriod) {
    // Numbers come as text here: one with a point is read, one with a comma counts as 0, and a
    // numeric branch id turns into text. An object in place of the alerts list gives no alerts.
    service.state()["product_analytics"]["p1"] = Json::parse(R"({
        "summary": {"units_sold": "3,5", "revenue": "2.75"},
        "branch_breakdown": [{"branch_id": 7}],
        "purchase_history": [{"exchange_rate": "1.25", "unit_cost": "12,5"}, {"exchange_rate": "x"},
                             {"exchange_rate": null}],
        "alerts": {"not": "a list"}
    })");
    const auto key = [](const char* period, const char* id) { return ProductAnalyticsKey{period, id}; };
    const ProductAnalyticsSnapshot snapshot =
        runTask(container.future(productAnalyticsProvider(key("last_30_days", "p1"))));
    EXPECT_EQ(snapshot.summary.unitsSold, 0) << "a decimal comma does not parse";
    EXPECT_EQ(snapshot.summary.revenue, 2.75);
    ASSERT_EQ(snapshot.branchBreakdown.size(), 1u);
    EXPECT_EQ(snapshot.branchBreakdown[0].branchId, "7");
    EXPECT_EQ(snapshot.branchBreakdown[0].branchName, std::nullopt);
    ASSERT_EQ(snapshot.purchaseHistory.size(), 3u);
    EXPECT_EQ(snapshot.purchaseHistory[0].exchangeRate, std::optional<double>(1.25));
    EXPECT_EQ(snapshot.purchaseHistory[0].unitCost, 0);
    // Text that is no number gives 0 while null gives no value, so the two remain distinguishable.
    EXPECT_EQ(snapshot.purchaseHistory[1].exchangeRate, std::optional<double>(0));
    EXPECT_EQ(snapshot.purchaseHistory[2].exchangeRate, std::nullopt);
    EXPECT_TRUE(snapshot.alerts.empty());

    runTask(container.future(productAnalyticsProvider(key("last_30_days", "p1"))));
    EXPECT_EQ(requestCount("GET", "/analytics/products/p1"), 1u) << "the same key is read once";
    // The same product with another period is another key, so this read does send a request.
    runTask(container.future(productAnalyticsProvider(key("last_7_days", "p1"))));
    const auto sent = service.requestsTo("GET", "/analytics/products/p1");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].query.toString(), QStringLiteral("period=last_7_days"));

    EXPECT_EQ(runTask(remote->fetchProductAnalytics("p3", "last_7_days")), ProductAnalyticsSnapshot{})
        << "an empty data object reads as an empty snapshot";
}

}  // namespace
}  // namespace nelvo
