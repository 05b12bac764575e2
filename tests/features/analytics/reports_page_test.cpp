/*
 * Checks how a snapshot turns into report sections with formatted values and warning colours, and
 * how the reports page shows, reloads and recovers from a failure. The section test builds its
 * snapshot by hand, while the page tests load theirs from the service and wait for the content
 * state. The chosen period lives in a provider outside the page.
 */
#include "features/analytics/presentation/pages/reports_page.h"
#include "features/analytics/presentation/report_sections.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include "analytics_fixture.h"
#include "eventually.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::AnalyticsServiceTest;
using test::runTask;

// Gives the first row with this label across the sections, or null. The pointer leads into the
// given vector, so it is no longer valid once that vector is reassigned, as happens halfway
// through the test below.
const ReportRow* rowNamed(const std::vector<ReportSection>& sections, const QString& label) {
    for (const ReportSection& section : sections) {
        for (const ReportRow& row : section.rows) {
            if (row.label == label) {
                return &row;
            }
        }
    }
    return nullptr;
}

TEST(ReportSectionsTest, AmountsCountsAndWarningColours) {
    QWidget host;
    const AppLocalizations& t = localizationsOf(&host);
    AnalyticsSnapshot snapshot;
    // Amounts are grouped and rounded to two decimals, 1234567.891 to 1,234,567.89, whereas a
    // count such as 1200 keeps its plain digits.
    snapshot.sales.salesTotal = 1234567.891;
    snapshot.sales.invoiceCount = 1200;
    snapshot.inventory.lowStockCount = 1;
    snapshot.customers.debtTotal = 0;
    snapshot.customers.overdueCount = 0;
    auto sections = reportSections(snapshot, FormatContext{}, t);
    ASSERT_EQ(sections.size(), 4u) << "no trend section without points";
    EXPECT_EQ(rowNamed(sections, t.reportsTotalSales())->value, QStringLiteral("1,234,567.89"));
    EXPECT_EQ(rowNamed(sections, t.reportsInvoicesIssued())->value, QStringLiteral("1200"));
    // One item is enough for the colour; the rows whose count or amount is 0 have none.
    EXPECT_EQ(rowNamed(sections, t.reportsLowStockItems())->colour, std::optional<QRgb>(0xFFF59E0B));
    EXPECT_FALSE(rowNamed(sections, t.reportsCriticalStock())->colour.has_value());
    EXPECT_FALSE(rowNamed(sections, t.reportsCustomerDebt())->colour.has_value()) << "0 debt is plain";
    EXPECT_FALSE(rowNamed(sections, t.reportsOverdue())->colour.has_value());

    snapshot.sales.trend = {{"Mon", 10.5}, {"Tue", 3}};
    snapshot.inventory.criticalStockCount = 2;
    // The smallest amount shown with two decimals already colours the debt row.
    snapshot.customers.debtTotal = 0.01;
    snapshot.customers.overdueCount = 1;
    sections = reportSections(snapshot, FormatContext{}, t);
    ASSERT_EQ(sections.size(), 5u);
    // The trend stands second, with a row for each point, and 10.5 is not padded to two decimals.
    ASSERT_EQ(sections[1].rows.size(), 2u);
    EXPECT_EQ(sections[1].rows[0].label, QStringLiteral("Mon"));
    EXPECT_EQ(sections[1].rows[0].value, QStringLiteral("10.5"));
    EXPECT_EQ(rowNamed(sections, t.reportsCriticalStock())->colour, std::optional<QRgb>(0xFFEF4444));
    EXPECT_EQ(rowNamed(sections, t.reportsCustomerDebt())->colour, std::optional<QRgb>(0xFFEF4444));
    EXPECT_EQ(rowNamed(sections, t.reportsOverdue())->colour, std::optional<QRgb>(0xFFF59E0B));
}

class ReportsPageTest : public AnalyticsServiceTest {};

TEST_F(ReportsPageTest, PeriodChipsOnlyInAWideWindowAndThePeriodIsShared) {
    // The limit itself still hides the chips: 840 is too narrow and 841 is wide enough.
    EXPECT_FALSE(reportsShowPeriodChips(840));
    EXPECT_TRUE(reportsShowPeriodChips(841));
    ReportsPage page(&container);
    page.resize(840, 700);
    page.show();
    ASSERT_EVENTUALLY(page.contentState() == "content");
    EXPECT_FALSE(page.periodChipsShown());
    page.resize(841, 700);
    ASSERT_EVENTUALLY(page.periodChipsShown());
    // The first chip means the last seven days. The click sets the provider at once, so it is read
    // without waiting.
    page.findChild<QPushButton*>(QStringLiteral("reportsPeriod0"))->click();
    EXPECT_EQ(container.read(analyticsPeriodProvider), AnalyticsPeriod::last7Days)
        << "the dashboard's period too";
    // Right after the click the content may still be that of the former period, so the wait also
    // asks for the new period in the newest sales request. The check for an empty list keeps
    // back() valid.
    ASSERT_EVENTUALLY(page.contentState() == "content" &&
                      !service.requestsTo("GET", QStringLiteral("/analytics/sales-overview")).empty() &&
                      service.requestsTo("GET", QStringLiteral("/analytics/sales-overview"))
                              .back()
                              .query.queryItemValue(QStringLiteral("period")) ==
                          QStringLiteral("last_7_days"));
}

TEST_F(ReportsPageTest, AFailedSnapshotShowsTheErrorAndRetryFetchesAgain) {
    // One failed part is enough to put the whole page into its error state.
    failRoute("inventory-overview", 500);
    ReportsPage page(&container);
    page.resize(900, 700);
    page.show();
    ASSERT_EVENTUALLY(page.contentState() == "error");
    // Lifts the failure before the retry, which would otherwise meet the same 500 again.
    analytics()["fail"] = Json::object();
    page.findChild<QPushButton*>(QStringLiteral("reportsRetryButton"))->click();
    ASSERT_EVENTUALLY(page.contentState() == "content");
    // The four sections and the sales trend, a point for each day of the month.
    EXPECT_EQ(page.findChildren<QLabel*>(QStringLiteral("reportSectionTitle")).size(), 5);
}

}  // namespace
}  // namespace nelvo
