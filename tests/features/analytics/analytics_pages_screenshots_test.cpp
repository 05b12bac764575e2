/*
 * Renders the analytics pages with rich sample data, once to measure that they fit a phone-wide
 * window and once to save pictures. SetUp fills the fake service's answers, and `prepare()` gives
 * a new container its overrides before a page reads from it. Both tests go through `showPage()`,
 * which builds a page from the `pageCases()` table, polls its `ready` check and then passes it to
 * the test's own callback. Since a container lives for a single page, no state is carried from one
 * picture to the next.
 */
#include "core/sync_status/sync_engine_port.h"
#include "features/analytics/presentation/dashboard_sync_actions.h"
#include "features/analytics/presentation/pages/dashboard_page.h"
#include "features/analytics/presentation/pages/exchange_rates_page.h"
#include "features/analytics/presentation/pages/payments_analytics_page.h"
#include "features/analytics/presentation/pages/reports_page.h"
#include "features/analytics/presentation/widgets/rate_editor_sheet.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "analytics_fixture.h"
#include "eventually.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nelvo {
namespace {

using test::AnalyticsServiceTest;

class AnalyticsPagesScreenshotsTest : public AnalyticsServiceTest {
protected:
    void SetUp() override {
        AnalyticsServiceTest::SetUp();
        Json& a = analytics();
        // The summary's own trend is empty, so the chart draws the one from the sales overview
        // below. The last branch id is missing from the options in `prepare()`, so its row falls
        // back to the shortened id, an ellipsis and "1b2c3d".
        a["dashboard_summary"] = Json::parse(R"({
            "periods": {"today_sales": 184250, "week_sales": 1290400, "month_sales": 5120750},
            "sales_trend": [],
            "top_products": [{"name": "Sugar 1kg", "revenue": 412000}, {"name": "Cooking oil 2L", "revenue": 298500},
                             {"name": "Rice 5kg", "revenue": 221000}, {"name": "Bread loaf", "revenue": 96000}],
            "branch_performance": [
                {"branch_id": "branch-city", "sales_total": 2450000, "sale_count": 312},
                {"branch_id": "branch-lake", "sales_total": 1320500, "sale_count": 188},
                {"branch_id": "3f2a9c1e-0000-4000-8000-00000a1b2c3d", "sales_total": 402000, "sale_count": 41}]})");
        // Fourteen points labelled "1 Dec" to "14 Dec", with values in thousands: 120 becomes
        // 120000. The loop bound has to match the length of `values`.
        Json trend = Json::array();
        const double values[] = {120, 180, 95, 240, 310, 205, 160, 275, 330, 290, 180, 360, 410, 385};
        for (int i = 0; i < 14; ++i) {
            trend.push_back({{"label", std::to_string(i + 1) + " Dec"}, {"value", values[i] * 1000}});
        }
        // Sales and purchasing figures are keyed by period. These sit under the 30-day key because
        // that is the period a fresh container asks for.
        a["sales_overview"]["last_30_days"] = {{"sales_total", 4173250.5},
                                               {"invoice_count", 1200},
                                               {"sale_count", 1388},
                                               {"average_ticket", 3006.7},
                                               {"trend", trend}};
        // The figures agree with each other: 1702 healthy, 96 low and 42 critical records make up
        // the total of 1840.
        a["inventory_overview"] = {{"total_records", 1840},
                                   {"healthy_count", 1702},
                                   {"low_stock_count", 96},
                                   {"critical_stock_count", 42},
                                   {"inventory_value", 18450000}};
        // The net balance is the prepaid total less the debt, 210000 - 845300 = -635300, so a
        // negative amount is drawn too.
        a["customer_balances"] = {{"customer_count", 532},
                                  {"prepaid_total", 210000},
                                  {"debt_total", 845300},
                                  {"net_balance_total", -635300},
                                  {"overdue_count", 17}};
        a["purchasing_overview"]["last_30_days"] = {
            {"purchase_orders", 38}, {"purchase_entries", 51}, {"received_total", 2980000}};
        // The three rates differ in what they leave out: r2 has no notes, and neither r2 nor r3
        // has an inverse rate or an effective date. The cards are thus drawn with and without the
        // optional fields.
        service.state()["exchange_rates"] = Json::parse(R"([
            {"id": "r1", "base_currency": "USD", "quote_currency": "MWK", "rate": 1730.5, "inverse_rate": 0.000577867,
             "status": "active", "is_default": true, "source": "manual", "effective_at": "2026-12-01T00:00:00",
             "notes": "Reserve bank reference, December"},
            {"id": "r2", "base_currency": "ZAR", "quote_currency": "MWK", "rate": 95.25, "status": "active",
             "is_default": false, "source": "platform"},
            {"id": "r3", "base_currency": "EUR", "quote_currency": "MWK", "rate": 1890, "status": "inactive",
             "is_default": false, "source": "manual", "notes": "Old supplier rate"}])");
        // The base class has already persisted the session, so the role and the branch are not in
        // the store. They reach the pages through the `signedInSessionProvider` override in
        // `prepare()`.
        session.user.roleCodes = {"store_owner"};
        session.branch = WorkspaceContextSnapshot{.id = "branch-city", .name = "City Centre"};
    }

    // Call it before the first provider is read or a page is built on the container.
    void prepare(ProviderContainer& fresh) {
        fresh.overrideWithValue(nelvoApiClientProvider, client);
        fresh.overrideWithValue(authLocalDataSourceProvider, auth);
        fresh.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        // Branch names come from here and not from a request. Only two of the three branches in
        // the summary are named.
        fresh.overrideWith(branchOptionsProvider, [](Ref&) -> QCoro::Task<std::vector<BranchOption>> {
            co_return std::vector<BranchOption>{{"branch-city", "City Centre", std::nullopt},
                                                {"branch-lake", "Lakeshore", std::nullopt}};
        });
        // Opening the dashboard runs a manual sync. With actions that finish at once the page goes
        // straight on to its refresh, and no sync engine is needed.
        fresh.overrideWithValue(
            dashboardSyncActionsProvider,
            DashboardSyncActions{[](std::string) -> QCoro::Task<void> { co_return; },
                                 [](std::int64_t, std::int64_t) -> QCoro::Task<void> { co_return; }});
        // Three pending and no failed jobs make the dashboard show its pending banner in the
        // pictures.
        SyncStatusSnapshot status;
        status.pendingJobs = 3;
        fresh.notifier(syncStatusFeedProvider)->publish(status, "manual");
    }

    // Each page with the test's data, and when it has settled enough to be looked at.
    struct PageCase {
        // Also the start of the picture's file name, so names must differ between cases.
        const char* name;
        // The window passed as parent owns the page that is returned, so callers don't delete it.
        std::function<QWidget*(ProviderContainer&, QWidget*)> make;
        // Polled until it returns true, so it may run many times and must bear being repeated.
        std::function<bool(QWidget*)> ready;
    };
    // The static casts in the `ready` checks hold because each one is given only the page built by
    // the `make` beside it. Keep the two in step when a case is added or changed.
    static std::vector<PageCase> pageCases() {
        return {
            {"analytics-dashboard",
             [](ProviderContainer& c, QWidget* parent) { return new DashboardPage(&c, parent); },
             [](QWidget* page) {
                 auto* dashboard = static_cast<DashboardPage*>(page);
                 // Content alone is not enough: the page can show a snapshot while its opening
                 // refresh still runs, and the picture would then include the spinner.
                 return dashboard->contentState() == "content" && !dashboard->isSpinning();
             }},
            {"analytics-payments",
             [](ProviderContainer& c, QWidget* parent) { return new PaymentsAnalyticsPage(&c, {}, parent); },
             [](QWidget* page) {
                 auto* payments = static_cast<PaymentsAnalyticsPage*>(page);
                 return payments->contentState() == "content" && !payments->isSpinning();
             }},
            {"analytics-reports",
             [](ProviderContainer& c, QWidget* parent) { return new ReportsPage(&c, parent); },
             [](QWidget* page) { return static_cast<ReportsPage*>(page)->contentState() == "content"; }},
            {"analytics-exchange-rates",
             [](ProviderContainer& c, QWidget* parent) { return new ExchangeRatesPage(&c, {}, parent); },
             [](QWidget* page) {
                 auto* rates = static_cast<ExchangeRatesPage*>(page);
                 if (rates->contentState() != "list") {
                     return false;
                 }
                 // This check also acts on the page: once the list is there, it long-presses two
                 // cards so that the picture shows a selection. Testing for an empty selection
                 // first keeps later polls from pressing the cards again.
                 if (rates->selection().empty()) {
                     rates->longPressCard("r2");
                     rates->longPressCard("r3");
                 }
                 return rates->selection().size() == 2;
             }},
        };
    }

    // Shows the page alone in a window of `size` on a fresh container, waits until it is ready,
    // then hands the window and the page to `look`.
    void showPage(const PageCase& page, QSize size, const std::function<void(QWidget&, QWidget*)>& look) {
        // Declared before the window, so the window and its page are destroyed first, while the
        // container they point to still exists.
        ProviderContainer fresh;
        prepare(fresh);
        QWidget window;
        // The style sheet below selects by this name, so the background colour applies to the
        // window alone and is not inherited by the page's widgets.
        window.setObjectName(QStringLiteral("analyticsShotWindow"));
        window.resize(size);
        window.setStyleSheet(QStringLiteral("QWidget#analyticsShotWindow{background:%1;}")
                                 .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* shown = page.make(fresh, &window);
        layout->addWidget(shown);
        window.show();
        ASSERT_EVENTUALLY(page.ready(shown));
        // Runs the event loop a little longer after the page reports ready, so that layout and
        // paint events still queued are handled before the look.
        QTest::qWait(120);
        look(window, shown);
    }
};

// A phone-wide window scrolls the pages up and down only: nothing is wider than the window.
TEST_F(AnalyticsPagesScreenshotsTest, NarrowWindowsNeedNoSidewaysScrolling) {
    for (const char* language : {"en", "ar"}) {
        // Holds the language for one pass of the loop, so it has to be created before the pages
        // and outlive them.
        test::ScreenshotLook applied(language);
        for (const PageCase& page : pageCases()) {
            SCOPED_TRACE(std::string(page.name) + " " + language);
            showPage(page, QSize(430, 1200), [](QWidget&, QWidget* shown) {
                // Only a direct child counts, so a scroll area nested deeper in the page is not
                // taken for the page's own.
                auto* scroll = shown->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
                ASSERT_NE(scroll, nullptr);
                // The first check compares the least width the content accepts with the visible
                // width. The second confirms that the bar has no range to move in.
                EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
                EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            });
        }
    }
}

// The analytics pages for a look by eye (build/tests/screenshots): wide and narrow, light and
// dark, English and Arabic.
TEST_F(AnalyticsPagesScreenshotsTest, Screens) {
    const QString dir = test::screenshotsFolder();
    struct Look {
        const char* language;
        ThemeMode mode;
        const char* name;
    };
    // Four looks in two sizes, each with four pages and the rate sheet, give 40 pictures.
    for (const Look& look :
         {Look{"en", ThemeMode::light, "en-light"}, Look{"en", ThemeMode::dark, "en-dark"},
          Look{"ar", ThemeMode::light, "ar-light"}, Look{"ar", ThemeMode::dark, "ar-dark"}}) {
        test::ScreenshotLook applied(look.language, look.mode);
        // The 600 used below only tells these two widths apart: 1180 is named wide and 430 narrow.
        for (const QSize size : {QSize(1180, 1500), QSize(430, 1900)}) {
            SCOPED_TRACE(std::string(look.name) + (size.width() > 600 ? " wide" : " narrow"));
            // With the page's name in front this gives, for example,
            // "analytics-dashboard-en-light-wide.png".
            const QString suffix =
                QStringLiteral("-%1-%2.png")
                    .arg(QLatin1String(look.name),
                         size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"));
            for (const PageCase& page : pageCases()) {
                SCOPED_TRACE(page.name);
                showPage(page, size, [&](QWidget& window, QWidget*) {
                    ASSERT_TRUE(window.grab().save(dir + QStringLiteral("/") +
                                                   QString::fromLatin1(page.name) + suffix));
                });
            }
            {
                // The sheet is no page of the table and takes a loaded rate, so the list is
                // fetched first and its first entry is edited. `at()` throws on an empty list
                // instead of opening the sheet on nothing.
                ProviderContainer fresh;
                prepare(fresh);
                const auto list = test::runTask(fresh.future(exchangeRatesProvider));
                RateEditorSheet sheet(&fresh, list.at(0));
                sheet.setObjectName(QStringLiteral("rateEditorSheet"));
                // At most 560 wide: the wide look gives 560 and the narrow one the full 430.
                sheet.resize(std::min(size.width(), 560), 760);
                sheet.show();
                QTest::qWait(120);
                ASSERT_TRUE(sheet.grab().save(dir + QStringLiteral("/analytics-rate-editor") + suffix));
            }
        }
    }
}

}  // namespace
}  // namespace nelvo
