/*
 * Tests the dashboard from the whole page down to its layout rules and chart painting. The page
 * tests replace the manual sync with a recorder, so they can tell when a sync ran and how many
 * snapshot requests had gone out by then. Sync counts are published by hand to drive the banner,
 * while dismissing it goes through the real repository to the fake service. The rule and chart
 * tests need neither service nor container: they call the functions directly and compare numbers
 * or pixels.
 */
#include "features/analytics/presentation/pages/dashboard_page.h"
#include "core/errors/error_texts.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/dashboard_layout_rules.h"
#include "features/analytics/presentation/dashboard_sync_actions.h"
#include "features/analytics/presentation/widgets/dashboard_charts.h"
#include "features/sync/data/sync_remote_data_source.h"
#include "features/sync/data/sync_repository.h"

#include "analytics_fixture.h"
#include "eventually.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::AnalyticsServiceTest;
using test::runTask;

class DashboardPageTest : public AnalyticsServiceTest {
protected:
    void SetUp() override {
        AnalyticsServiceTest::SetUp();
        // Only `dismissBanner` is used on this repository, since the manual sync is replaced
        // below. The lambda's copy of the pointer keeps it alive after SetUp returns.
        auto repository = std::make_shared<SyncRepository>(
            nullptr, std::make_shared<SyncRemoteDataSource>(client, auth), auth, client, SyncPassSteps{});
        DashboardSyncActions actions;
        // Records the trigger together with the number of summary requests sent so far. Comparing
        // that number with a later count shows whether the snapshot was fetched before or after
        // the sync.
        actions.manualSync = [this](std::string trigger) -> QCoro::Task<void> {
            triggers.push_back(trigger);
            summaryRequestsAtSync.push_back(summaryRequests());
            co_return;
        };
        actions.dismissBanner = [repository](std::int64_t failed, std::int64_t pending) {
            return repository->dismissBanner(failed, pending);
        };
        // Has to be in place before a page is opened, because opening one already runs a sync.
        container.overrideWithValue(dashboardSyncActionsProvider, actions);
        analytics()["dashboard_summary"] = Json::parse(R"({
            "periods": {"today_sales": 120, "week_sales": 900, "month_sales": 4200},
            "top_products": [{"name": "Sugar 1kg", "revenue": 800}, {"name": "Rice 5kg", "revenue": 400}],
            "branch_performance": [{"branch_id": "b-1", "sales_total": 300, "sale_count": 4}]})");
    }

    std::size_t summaryRequests() const {
        return requestCount("GET", QStringLiteral("/analytics/dashboard-summary"));
    }
    // The two counts decide which banner is shown; the other fields keep their defaults.
    void publish(std::int64_t pending, std::int64_t failed) {
        SyncStatusSnapshot status;
        status.pendingJobs = pending;
        status.failedJobs = failed;
        container.notifier(syncStatusFeedProvider)->publish(status, "test");
    }
    // The page keeps a pointer to the fixture's container, so it must be gone before the fixture
    // is. Holding it in a local of the test body ensures that.
    std::unique_ptr<DashboardPage> openPage(int width = 1100) {
        auto page = std::make_unique<DashboardPage>(&container);
        page->resize(width, 900);
        page->show();
        return page;
    }
    // The trigger is part of the condition because a page with a loaded snapshot can show content
    // and stand still before its opening refresh begins. It is of no use to a test whose sync
    // action does not record triggers.
    void waitForRefreshToEnd(DashboardPage& page) {
        ASSERT_EVENTUALLY(!triggers.empty() && page.contentState() == "content" && !page.isSpinning());
    }

    std::vector<std::string> triggers;
    // Runs parallel to `triggers`: entry 0 belongs to the first sync, entry 1 to the second.
    std::vector<std::size_t> summaryRequestsAtSync;
};

TEST_F(DashboardPageTest, OpeningRunsOneManualSyncThenOneRefresh) {
    // Loading the snapshot beforehand makes the count exact: one request before the page opens,
    // and one more from the refresh that follows the sync.
    runTask(container.future(analyticsSnapshotProvider));
    ASSERT_EQ(summaryRequests(), 1u);
    auto page = openPage();
    waitForRefreshToEnd(*page);
    ASSERT_EQ(triggers, std::vector<std::string>{"manual"});
    EXPECT_EQ(summaryRequests(), summaryRequestsAtSync[0] + 1) << "one snapshot fetch after the sync";
    // Leaves time for a second sync to show itself, should opening the page start one.
    QTest::qWait(50);
    EXPECT_EQ(triggers.size(), 1u) << "once per opening";
}

TEST_F(DashboardPageTest, TheSyncBannerFollowsTheCounts) {
    struct Case {
        std::int64_t pending;
        std::int64_t failed;
        const char* text;  // empty: no banner
        bool retry;
    };
    // Failed jobs win over pending ones: with 5 pending and 1 failed the banner speaks of the 1
    // failed job and offers a retry.
    const Case cases[] = {
        {0, 0, "", false},
        {3, 0, "3 sync jobs pending", false},
        {0, 2, "2 sync jobs failed — data may be outdated", true},
        {5, 1, "1 sync jobs failed — data may be outdated", true},
    };
    auto page = openPage();
    waitForRefreshToEnd(*page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        publish(c.pending, c.failed);
        EXPECT_EQ(page->bannerText(), QString::fromUtf8(c.text));
        auto* retry = page->findChild<QPushButton*>(QStringLiteral("dashboardSyncRetry"));
        ASSERT_NE(retry, nullptr);
        // The button exists in every case and is only hidden, so its visibility is asked relative
        // to the page.
        EXPECT_EQ(retry->isVisibleTo(page.get()), c.retry);
        EXPECT_EQ(page->bannerFailed(), c.failed > 0);
    }
    // The last case has a failed job, so the retry button is showing when it is clicked. Its sync
    // is marked "retry", where the one on opening is marked "manual".
    page->findChild<QPushButton*>(QStringLiteral("dashboardSyncRetry"))->click();
    ASSERT_EVENTUALLY(triggers.size() == 2u);
    EXPECT_EQ(triggers.back(), "retry");
}

// Two things hide the banner in turn. Closing it hides it for any counts until the next refresh;
// after that only the remembered pair of counts stays hidden.
TEST_F(DashboardPageTest, ADismissedBannerStaysHiddenUntilTheCountsChangeAfterARefresh) {
    auto page = openPage();
    waitForRefreshToEnd(*page);
    publish(3, 0);
    ASSERT_FALSE(page->bannerText().isEmpty());
    page->findChild<QToolButton*>(QStringLiteral("dashboardSyncBannerClose"))->click();
    EXPECT_TRUE(page->bannerText().isEmpty());
    publish(4, 0);
    EXPECT_TRUE(page->bannerText().isEmpty()) << "hidden until the next refresh";
    // Puts back the counts that were dismissed, so that the refresh below meets the remembered
    // pair and not a new one.
    publish(3, 0);
    ASSERT_EVENTUALLY(!service.requestsTo("POST", QStringLiteral("/sync/banner/dismiss")).empty());
    const Json body = service.requestsTo("POST", QStringLiteral("/sync/banner/dismiss")).back().json();
    // The hash joins the pending and the failed count with an underscore, here 3 and 0.
    EXPECT_EQ(body.value("message_hash", std::string()), "3_0");
    EXPECT_EQ(body.value("pending_jobs", -1), 3);

    page->refresh();
    // The first trigger came from opening the page, the second from this refresh.
    ASSERT_EVENTUALLY(triggers.size() == 2u && !page->isSpinning());
    EXPECT_TRUE(page->bannerText().isEmpty()) << "the dismissed counts stay hidden";
    // Gives "4_0", which differs from the remembered "3_0", so the banner comes back without
    // another refresh.
    publish(4, 0);
    EXPECT_EQ(page->bannerText(), QStringLiteral("4 sync jobs pending"));
}

TEST_F(DashboardPageTest, AFailedSnapshotShowsTheErrorCardAndRetryFetchesAgain) {
    failRoute("sales-overview", 500);
    auto page = openPage();
    ASSERT_EVENTUALLY(!triggers.empty() && page->contentState() == "error" && !page->isSpinning());
    // Replacing the whole object lifts the failure, so the fetch after the click can succeed.
    analytics()["fail"] = Json::object();
    page->findChild<QPushButton*>(QStringLiteral("dashboardRetryButton"))->click();
    ASSERT_EVENTUALLY(page->contentState() == "content");
    EXPECT_EQ(triggers.size(), 2u) << "the retry runs the whole refresh";
}

TEST_F(DashboardPageTest, ASyncFailureStopsTheSpinnerAndIsShownNotThrown) {
    // Takes the place of the recorder from SetUp, so `triggers` stays empty here and the test
    // waits for the reported message instead.
    container.overrideWithValue(dashboardSyncActionsProvider,
                                DashboardSyncActions{[](std::string) -> QCoro::Task<void> {
                                                         throw std::runtime_error("sync refused");
                                                         // Never reached, but it makes the lambda a
                                                         // coroutine. The exception is then kept in the task
                                                         // and raised where the task is awaited, not at the
                                                         // call.
                                                         co_return;
                                                     },
                                                     {}});
    const bool snapshotHeldCases[] = {true, false};
    for (const bool snapshotHeld : snapshotHeldCases) {
        SCOPED_TRACE(snapshotHeld ? "the snapshot was read before" : "the snapshot's first load runs");
        centrallyShown.clear();
        if (snapshotHeld) {
            runTask(container.future(analyticsSnapshotProvider));
        } else {
            // Drops the snapshot held from the first pass, so the page has to start a first load
            // of its own.
            container.invalidate(analyticsSnapshotProvider);
        }
        auto page = openPage();
        ASSERT_EVENTUALLY(!centrallyShown.empty());
        // The user gets the general error text, not the exception's own "sync refused".
        EXPECT_EQ(centrallyShown, QStringList{currentErrorTexts().errorGeneral});
        if (snapshotHeld) {
            EXPECT_FALSE(page->isSpinning()) << "stopped before the failure is reported";
        }
        // Without a snapshot yet, the spinner turns on with its first load, which still lands.
        ASSERT_EVENTUALLY(!page->isSpinning() && page->contentState() == "content");
        // Checked again after loading has ended: the one failure was reported once.
        EXPECT_EQ(centrallyShown.size(), 1u);
    }
}

TEST_F(DashboardPageTest, TheChartsStackOnANarrowPage) {
    auto wide = openPage(1100);
    waitForRefreshToEnd(*wide);
    EXPECT_TRUE(wide->chartsSideBySide());
    // Resizing the open page shows that the layout is chosen anew with the width, not only when
    // the page is built.
    wide->resize(560, 900);
    ASSERT_EVENTUALLY(!wide->chartsSideBySide()) << "the body's margins leave less than 560";
    ASSERT_NE(wide->branchChart(), nullptr);
    // One row for the one branch seeded in SetUp.
    ASSERT_EQ(wide->branchChart()->rows().size(), 1u);
}

TEST(DashboardRules, BannerTable) {
    struct Case {
        std::int64_t pending, failed;
        bool dismissed;
        // The hash of the counts dismissed earlier; empty when there are none.
        const char* remembered;
        bool shown, failedWording;
        std::int64_t count;
    };
    // Either mark hides the banner by itself: `dismissed` for any counts, the remembered hash only
    // for its own. So "3_0" hides 3 pending jobs but lets 4 through. When jobs have failed, the
    // count is theirs, as 5 pending and 1 failed give 1.
    const Case cases[] = {
        {0, 0, false, "", false, false, 0},   {3, 0, false, "", true, false, 3},
        {0, 2, false, "", true, true, 2},     {5, 1, false, "", true, true, 1},
        {3, 0, true, "", false, false, 0},    {3, 0, false, "3_0", false, false, 0},
        {4, 0, false, "3_0", true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pending) + "_" + std::to_string(c.failed) + " " + c.remembered);
        const auto banner = dashboardBannerFor(c.pending, c.failed, c.dismissed, c.remembered);
        ASSERT_EQ(banner.has_value(), c.shown);
        // The rows without a banner have nothing more to compare.
        if (banner) {
            EXPECT_EQ(banner->failed, c.failedWording);
            EXPECT_EQ(banner->count, c.count);
        }
    }
    EXPECT_EQ(dashboardBannerHash(3, 0), "3_0");
}

TEST(DashboardRules, TrendBars) {
    const auto one = trendBars({{"Mon", 12}});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].last && one[0].valueLabel) << "the only bar is first and last";
    EXPECT_DOUBLE_EQ(one[0].fraction, 1.0);

    // With a highest value of 0 there is no scale to divide by, and each bar gets the least height
    // of 0.05. Only the first and the last carry a value.
    const auto zeros = trendBars({{"a", 0}, {"b", 0}, {"c", 0}});
    for (const TrendBar& bar : zeros) {
        EXPECT_DOUBLE_EQ(bar.fraction, 0.05);
    }
    EXPECT_TRUE(zeros[0].valueLabel);
    EXPECT_FALSE(zeros[1].valueLabel);
    EXPECT_TRUE(zeros[2].valueLabel && zeros[2].last);
    const TrendChartModel model = TrendChartModel::of({{"a", 0}, {"b", 0}, {"c", 0}}, FormatContext{});
    EXPECT_EQ(model.values[0], QStringLiteral("0"));
    EXPECT_EQ(model.values[2], QStringLiteral("0"));

    // Heights are shares of the highest value, 100. So 1 gives 0.01 and is raised to 0.05, 80
    // gives 0.8 and earns a label between the ends, and 70 gives 0.7 and does not.
    const auto mixed = trendBars({{"a", 100}, {"b", 1}, {"c", 80}, {"d", 70}, {"e", 10}});
    EXPECT_DOUBLE_EQ(mixed[1].fraction, 0.05) << "clamped up";
    EXPECT_TRUE(mixed[2].valueLabel) << "0.8 is tall";
    EXPECT_FALSE(mixed[3].valueLabel) << "0.7 is not";
}

TEST(DashboardRules, RankingFillBranchNamesAndWidths) {
    // The fill is the share of the highest amount, but at least 0.02: 1 of 1000 would be 0.001 and
    // is raised, 500 of 1000 stays 0.5. A highest amount of 0 gives the least fill as well.
    EXPECT_DOUBLE_EQ(rankingFill(0, 0), 0.02);
    EXPECT_DOUBLE_EQ(rankingFill(1, 1000), 0.02);
    EXPECT_DOUBLE_EQ(rankingFill(500, 1000), 0.5);
    const std::map<std::string, std::string> names{{"b-1", "City Centre"}};
    // A known id gives the branch's name. An unknown one is shown whole when it is short, as with
    // eight characters, while a long one keeps only its last six behind an ellipsis.
    EXPECT_EQ(branchRowName("b-1", names), QStringLiteral("City Centre"));
    EXPECT_EQ(branchRowName("abcdefgh", names), QStringLiteral("abcdefgh"));
    EXPECT_EQ(branchRowName("3f2a9c1e-0000-4000-8000-00000a1b2c3d", names), QStringLiteral("\u20261b2c3d"));
    // The limit is inclusive: 560 is the first width with room for both charts.
    EXPECT_FALSE(dashboardChartsSideBySide(559));
    EXPECT_TRUE(dashboardChartsSideBySide(560));
}

TEST(DashboardRules, TheSummaryTrendStandsInForAnEmptySalesTrend) {
    AnalyticsSnapshot snapshot;
    snapshot.summary.salesTrend = {{"Mon", 3}};
    EXPECT_EQ(dashboardTrendOf(snapshot).size(), 1u);
    // As soon as the sales overview has points of its own, they are used instead of the summary's:
    // two here, not one.
    snapshot.sales.trend = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(dashboardTrendOf(snapshot).size(), 2u);
}

TEST(DashboardCharts, TheTrendRepaintsWhenItsBarsChange) {
    TrendBarsChart chart;
    chart.resize(300, 200);
    const FormatContext format;
    chart.setModel(TrendChartModel::of({{"a", 10}, {"b", 100}}, format));
    const QImage before = chart.grab().toImage();
    EXPECT_EQ(chart.grab().toImage(), before) << "the same bars paint the same";
    // Size and labels stay the same and only the two values swap places, so a picture kept from
    // before would compare as equal.
    chart.setModel(TrendChartModel::of({{"a", 100}, {"b", 10}}, format));
    EXPECT_NE(chart.grab().toImage(), before) << "new bars are not the copy of the old ones";
    chart.resize(400, 200);
    EXPECT_EQ(chart.grab().size().width(), 400) << "a new size paints anew";
}

TEST(DashboardCharts, TheTrendsBarsStandInTheirSlotsAtEveryScaleAndInEitherDirection) {
    // 200 px, two slots of 100: bar "a" full height (y 18 to 101), bar "b" half (y 59.5 to 101).
    const TrendChartModel model = TrendChartModel::of({{"a", 100}, {"b", 50}}, FormatContext{});
    const QRect area(0, 0, 200, 120);
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            // The image is sized in device pixels but painted in logical ones. At ratio 2 it holds
            // 400 by 240 pixels, and the chart still sees 200 by 120.
            QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            {
                // The inner block ends the painter before the pixels are read.
                QPainter painter(&image);
                painter.setLayoutDirection(direction);
                paintTrendChart(painter, area, model, NelvoTheme::current().tokens);
            }
            // Takes a logical point as it lies from left to right and mirrors it for the other
            // direction: x 50 becomes 200 - 1 - 50 = 149, which is column 298 at ratio 2. Any
            // colour but white counts as painted.
            const auto painted = [&](int x, int y) {
                const int column = direction == Qt::RightToLeft ? area.width() - 1 - x : x;
                return image.pixel(int(column * ratio), int(y * ratio)) != qRgb(255, 255, 255);
            };
            const QString where =
                QStringLiteral("ratio %1, %2")
                    .arg(ratio)
                    .arg(direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
            // Height 40 lies between the tops of the two bars, 18 and 59.5, so only the tall one
            // reaches it. Height 90 crosses both, and x 100 is the border between the slots.
            EXPECT_TRUE(painted(50, 40)) << where.toStdString() << ": the tall bar";
            EXPECT_FALSE(painted(150, 40)) << where.toStdString() << ": above the short bar";
            EXPECT_TRUE(painted(150, 90)) << where.toStdString() << ": the short bar";
            EXPECT_FALSE(painted(100, 90)) << where.toStdString() << ": the gap between them";
            EXPECT_FALSE(painted(10, 110)) << where.toStdString() << ": below the bars, beside the label";
        }
    }
}

TEST(DashboardCharts, BranchRowsInViewPaintAsInTheWholeChart) {
    std::vector<BranchRowModel> rows;
    for (int i = 0; i < 6; ++i) {
        rows.push_back({QStringLiteral("Branch %1").arg(i), QStringLiteral("USD %1").arg(i * 100),
                        QStringLiteral("%1 sales").arg(i), 0.2 + 0.1 * i});
    }
    // Exactly as high as the six rows, so each row lies at its index times the row height.
    const QRect area(0, 0, 400, kBranchRowHeight * 6);
    // An empty rectangle asks for the whole chart. Any other names the part that needs painting.
    auto paint = [&](const QRect& exposed) {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintBranchRows(painter, area, rows, NelvoTheme::current().tokens, Qt::LeftToRight, exposed);
        return image;
    };
    const QImage whole = paint({});
    // A strip that starts and ends inside rows 2 and 3.
    const QRect strip(0, kBranchRowHeight * 2 + 10, 400, kBranchRowHeight);
    const QImage partial = paint(strip);
    // Only the strip has to match. The rows it cuts may be painted beyond its edges, so the rest
    // of the image is not compared with the whole.
    EXPECT_EQ(partial.copy(strip), whole.copy(strip));
    // Stands for row 0, which lies fully above the strip and so must keep the white it was filled
    // with.
    QImage blank(400, kBranchRowHeight, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    EXPECT_EQ(partial.copy(0, 0, 400, kBranchRowHeight), blank) << "rows out of view are left alone";
}

}  // namespace
}  // namespace nelvo
