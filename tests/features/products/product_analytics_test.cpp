/*
 * Tests product analytics from the service's JSON up to the sheet on screen. The rule tests call
 * the parsing, chart and currency functions directly with awkward input. The sheet tests replace
 * the analytics repository with one that talks to the test service, put an answer or a status into
 * the service's state, and then open the sheet. Loading is asynchronous, so they wait for the
 * shown state before they look at any widget.
 */
#include "features/analytics/domain/product_analytics.h"
#include "features/analytics/data/analytics_remote_data_source.h"
#include "features/products/presentation/product_analytics_sheet.h"

#include "design_system/display/elided_label.h"
#include "design_system/display/metric_card.h"
#include "eventually.h"
#include "product_editor_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Mixes good values with wrong types to show that one bad field doesn't spoil the rest: numeric
// text is read as a number, and null or unreadable numbers become 0.
TEST(ProductAnalyticsRules, SnapshotReadingIsTolerant) {
    const Json answer = Json::parse(R"({
        "product": {"currency_code": "MWK"},
        "summary": {"units_sold": "12", "revenue": 3400.5, "gross_margin_pct": 8.76, "stock_value": null},
        "sales_trend": [{"label": "Mon", "revenue": 10}, 3, {"label": 7, "revenue": "x"}],
        "purchase_history": [{"date": "2026-12-01T10:00:00Z", "quantity": 2, "currency_code": "USD",
                              "unit_cost": 4.5, "unit_cost_base_currency": 7800}],
        "movement_breakdown": {"not": "a list"},
        "alerts": [{"type": "low_stock"}]
    })");
    const ProductAnalyticsSnapshot snapshot = ProductAnalyticsSnapshot::fromJson(answer);
    EXPECT_EQ(snapshot.currencyCode, std::optional<std::string>("MWK"));
    EXPECT_EQ(snapshot.summary.unitsSold, 12);
    EXPECT_EQ(snapshot.summary.stockValue, 0);
    // The bare 3 in the list is dropped, while the entry with a numeric label stays. The size is
    // asserted first because the next lines index into the list.
    ASSERT_EQ(snapshot.salesTrend.size(), 2u);
    EXPECT_EQ(snapshot.salesTrend[1].label, "7");
    EXPECT_EQ(snapshot.salesTrend[1].revenue, 0);
    ASSERT_EQ(snapshot.purchaseHistory.size(), 1u);
    EXPECT_TRUE(snapshot.purchaseHistory[0].date.has_value());
    // A missing rate stays absent and doesn't become 0, so the sheet can tell the two apart.
    EXPECT_FALSE(snapshot.purchaseHistory[0].exchangeRate.has_value());
    // An object where a list belongs reads as an empty list.
    EXPECT_TRUE(snapshot.movementBreakdown.empty());
    ASSERT_EQ(snapshot.alerts.size(), 1u);
    EXPECT_EQ(snapshot.alerts[0].severity, "info");
    EXPECT_EQ(grossMarginText(snapshot.summary.grossMarginPct), QStringLiteral("8.8%"));
    EXPECT_EQ(grossMarginText(12.345), QStringLiteral("12.3%"));
}

TEST(ProductAnalyticsRules, ChartAndShares) {
    // The interval is a fifth of the number of points, but at least 1: 7 / 5 = 1.4 and 12 / 5 =
    // 2.4, while a single point gives 1 and not 0.2.
    EXPECT_DOUBLE_EQ(salesTrendLabelInterval(7), 1.4);
    EXPECT_DOUBLE_EQ(salesTrendLabelInterval(1), 1.0);
    EXPECT_DOUBLE_EQ(salesTrendLabelInterval(12), 2.4);
    std::vector<ProductSalesTrendPoint> points;
    for (int i = 0; i < 12; ++i) {
        points.push_back({"d" + std::to_string(i), double(i)});
    }
    // An axis position is rounded to the nearest point, so 2.4 gives index 2 and 9.6 gives index
    // 10. With 12 points, 12.0 is past the last index, 11, and -0.6 rounds to -1; neither has a
    // label.
    EXPECT_EQ(salesTrendLabelAt(points, 2.4), std::optional<std::string>("d2"));
    EXPECT_EQ(salesTrendLabelAt(points, 9.6), std::optional<std::string>("d10"));
    EXPECT_EQ(salesTrendLabelAt(points, 12.0), std::nullopt);
    EXPECT_EQ(salesTrendLabelAt(points, -0.6), std::nullopt);

    EXPECT_EQ(movementShares({{"sale", 75}, {"return", 25}}), (std::vector<QString>{"75", "25"}));
    // 5 and -5 add up to zero, and the shares are then 0 instead of the result of a division by
    // zero.
    EXPECT_EQ(movementShares({{"sale", 5}, {"loss", -5}}), (std::vector<QString>{"0", "0"}));
    EXPECT_EQ(movementRingValues({{"sale", 5}, {"loss", -3}}), (std::vector<double>{5, 0}))
        << "negatives drawn empty";
    EXPECT_EQ(analyticsAlertTone("critical"), AnalyticsAlertTone::critical);
    // The tone is matched by exact case, and an unknown name falls back to info.
    EXPECT_EQ(analyticsAlertTone("Critical"), AnalyticsAlertTone::info);

    ProductCostHistoryEntry own;
    own.currencyCode = "MWK";
    own.unitCostBaseCurrency = 10;
    // This entry has a base cost, so the matching currency is the only reason to hide the
    // conversion.
    EXPECT_FALSE(showsConversion(own, std::string("MWK")));
    ProductCostHistoryEntry foreign;
    foreign.currencyCode = "USD";
    EXPECT_FALSE(showsConversion(foreign, std::string("MWK"))) << "no base-currency cost";
    foreign.unitCostBaseCurrency = 1700;
    EXPECT_TRUE(showsConversion(foreign, std::string("MWK")));
    // With the product's currency unknown, the conversion is still shown.
    EXPECT_TRUE(showsConversion(foreign, std::nullopt));
}

class ProductAnalyticsSheetTest : public test::ProductEditorTest {
protected:
    void SetUp() override {
        ProductEditorTest::SetUp();
        // Done before any sheet is opened, so the sheet finds this repository in the container.
        container.overrideWithValue(
            analyticsRepositoryProvider,
            std::make_shared<AnalyticsRepository>(std::make_shared<AnalyticsRemoteDataSource>(client, auth)));
    }
    // The caller owns the sheet. As a local of the test body it is destroyed before the fixture
    // and its container.
    std::unique_ptr<ProductAnalyticsSheet> open() {
        auto sheet =
            std::make_unique<ProductAnalyticsSheet>(container, "p1", "Tea", FormatContext{}, nullptr);
        sheet->resize(900, 700);
        sheet->show();
        return sheet;
    }
};

TEST_F(ProductAnalyticsSheetTest, APeriodIsFetchedOnceAndAForeignPurchaseWithoutRateShowsADash) {
    // The purchase has a cost in the base currency but no exchange rate, so the conversion row
    // appears with a dash where the rate would be.
    service.state()["product_analytics"]["p1"] = Json::parse(R"({
        "product": {"currency_code": "MWK"},
        "summary": {"gross_margin_pct": 8.76},
        "sales_trend": [{"label": "a", "revenue": 1}],
        "purchase_history": [{"supplier_name": "Kapri", "quantity": 2, "currency_code": "USD", "unit_cost": 4,
                              "unit_cost_base_currency": 7000}]
    })");
    auto sheet = open();
    ASSERT_EVENTUALLY(sheet->shownState() == QStringLiteral("tabs"));
    EXPECT_EQ(sheet->period(), AnalyticsPeriod::last30Days);
    auto* margin = sheet->findChild<MetricCard*>(QStringLiteral("analyticsMetric2"));
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->valueLabel()->text(), QStringLiteral("8.8%"));
    sheet->tabBar()->setCurrentIndex(1);
    auto* rate = sheet->findChild<QLabel*>(QStringLiteral("analyticsFxRate"));
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text(), QStringLiteral("USD \u2192 MWK @ -"));
    ASSERT_NE(sheet->findChild<QLabel*>(QStringLiteral("analyticsBaseCost")), nullptr);

    sheet->choosePeriod(AnalyticsPeriod::last7Days);
    // The sheet showed its tabs before the period changed, so that state alone could pass too
    // early. The request count shows that the second period was really asked for.
    ASSERT_EVENTUALLY(sheet->shownState() == QStringLiteral("tabs") &&
                      service.state()["product_analytics_requests"].size() == 2);
    EXPECT_EQ(sheet->tabBar()->currentIndex(), 1) << "the selected tab stays";
    sheet->choosePeriod(AnalyticsPeriod::last30Days);
    // Checked without waiting, because a period already loaded needs no round trip.
    EXPECT_EQ(sheet->shownState(), QStringLiteral("tabs")) << "a period fetched before shows at once";
    const Json requests = service.state()["product_analytics_requests"];
    // Three periods were shown but only two requests made, so the return to 30 days came from
    // memory.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["period"], "last_30_days");
    EXPECT_EQ(requests[1]["period"], "last_7_days");
}

TEST_F(ProductAnalyticsSheetTest, AFailureShowsOneSentenceAndTheHeaderStays) {
    // Set before the sheet opens, because opening it starts the first request.
    service.state()["product_analytics_status"] = 422;
    auto sheet = open();
    ASSERT_EVENTUALLY(sheet->shownState() == QStringLiteral("error"));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("analyticsFailure"))->text(),
              QStringLiteral("Unable to load analytics for this product right now."));
    // The period can still be changed after a failure.
    EXPECT_TRUE(sheet->periodPicker()->isEnabled());
}

}  // namespace
}  // namespace nelvo
