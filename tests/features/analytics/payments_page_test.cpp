/*
 * Drives the payments page as a user would, by clicking chips, resizing and moving the mouse, and
 * compares its texts and states with the requests the service recorded. The page loads
 * asynchronously, so the tests wait for its content state to settle before they touch the widgets
 * inside. A hook takes the place of the range sheet and answers at once with a range or with
 * nothing. The last two tests cover the picking of a range and the labels of payment methods
 * without opening the page.
 */
#include "features/analytics/presentation/pages/payments_analytics_page.h"
#include "features/analytics/presentation/pages/payments_breakdown_cards.h"
#include "features/analytics/presentation/payment_method_meta.h"
#include "features/analytics/presentation/payment_range_picking.h"
#include "features/analytics/presentation/widgets/payment_donut.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include "analytics_fixture.h"
#include "eventually.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::AnalyticsServiceTest;
using test::runTask;

class PaymentsPageTest : public AnalyticsServiceTest {
protected:
    // The hooks are moved into the constructor, so they must be complete before this call. The
    // caller owns the page and destroys it at the end of the test body, while the fixture's
    // container still exists. The width is a parameter because the layout depends on it.
    std::unique_ptr<PaymentsAnalyticsPage> openPage(int width = 1000, PaymentsPageHooks hooks = {}) {
        auto page = std::make_unique<PaymentsAnalyticsPage>(&container, std::move(hooks));
        page->resize(width, 900);
        page->show();
        return page;
    }
    QString lastQuery() const {
        const auto requests = service.requestsTo("GET", QStringLiteral("/analytics/payment-breakdown"));
        return requests.empty() ? QString() : requests.back().query.toString(QUrl::FullyDecoded);
    }
    // Searches the whole tree below root by object name. Comparing the result with a list of one
    // text therefore also checks that there is just one such label.
    static QStringList texts(QWidget* root, const QString& name) {
        QStringList out;
        for (auto* label : root->findChildren<QLabel*>(name)) {
            out << label->text();
        }
        return out;
    }
};

TEST_F(PaymentsPageTest, TheFirstVisitShowsThisMonthWithItsCards) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "content");
    EXPECT_EQ(page->periodText(), QStringLiteral("This Month"));
    EXPECT_EQ(lastQuery(), QStringLiteral("period=this_month"));
    PaymentsBreakdownContent* content = page->breakdownContent();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->legendShares().size(), 4u);
    EXPECT_EQ(content->legendShares()[0]->text(), QStringLiteral("45.3%")) << "45.26 with one decimal";
    EXPECT_EQ(texts(page.get(), QStringLiteral("paymentsTransactionsValue")),
              QStringList{QStringLiteral("412")});
}

TEST_F(PaymentsPageTest, ACustomRangeFromTheSheetIsSentWithItsExclusiveEnd) {
    PaymentsPageHooks hooks;
    // Starts filled so that the later check proves the hook ran: only the assignment in the hook
    // can empty it.
    std::optional<PaymentDayRange> offered = PaymentDayRange{};
    hooks.pickRange = [&offered](QWidget*, std::optional<PaymentDayRange> current,
                                 QDate) -> QCoro::Task<std::optional<PaymentDayRange>> {
        offered = current;
        co_return PaymentDayRange::fromInclusive(QDate(2025, 6, 10), QDate(2025, 6, 12));
    };
    auto page = openPage(1000, hooks);
    ASSERT_EVENTUALLY(page->contentState() == "content");
    page->findChild<QPushButton*>(QStringLiteral("paymentsChip_custom"))->click();
    // The click only sets the hook and the new fetch going, so the request has to be waited for.
    // The request of the first load has no start_date and cannot satisfy this.
    ASSERT_EVENTUALLY(lastQuery().contains(QStringLiteral("start_date")));
    EXPECT_FALSE(offered.has_value()) << "no range before the first custom one";
    EXPECT_EQ(lastQuery(), QStringLiteral("period=custom&start_date=2025-06-10&end_date=2025-06-13"));
    // The page names the last chosen day, 12 June, although the request carries 13 June.
    EXPECT_EQ(page->periodText(), QStringLiteral("6/10/2025 \u2013 6/12/2025"));
    // Lets the custom range finish loading before the next chip is clicked, so the two loads do
    // not overlap.
    ASSERT_EVENTUALLY(page->contentState() == "content");

    page->findChild<QPushButton*>(QStringLiteral("paymentsChip_today"))->click();
    ASSERT_EVENTUALLY(lastQuery() == QStringLiteral("period=today"));
    EXPECT_EQ(page->periodText(), QStringLiteral("Today"));
}

TEST_F(PaymentsPageTest, ADismissedSheetChangesNothing) {
    PaymentsPageHooks hooks;
    hooks.pickRange = [](QWidget*, std::optional<PaymentDayRange>,
                         QDate) -> QCoro::Task<std::optional<PaymentDayRange>> { co_return std::nullopt; };
    auto page = openPage(1000, hooks);
    ASSERT_EVENTUALLY(page->contentState() == "content");
    // Counted once the first load has settled, so that its request is part of the base.
    const std::size_t before =
        service.requestsTo("GET", QStringLiteral("/analytics/payment-breakdown")).size();
    page->findChild<QPushButton*>(QStringLiteral("paymentsChip_custom"))->click();
    // Nothing is expected to happen, so there is no condition to wait for. Running the event loop
    // for 50 ms gives an unwanted request time to appear.
    QTest::qWait(50);
    EXPECT_EQ(service.requestsTo("GET", QStringLiteral("/analytics/payment-breakdown")).size(), before);
    EXPECT_EQ(page->periodText(), QStringLiteral("This Month"));
}

TEST_F(PaymentsPageTest, EmptyAndUnusableAnswersShowTheEmptyState) {
    // The first answer can be read but lists no methods, in spite of its amount and transactions;
    // the second cannot be read because of the 3.0. Both lead to the same empty state and not to
    // an error.
    for (const char* answer : {R"({"data": {"total_amount": 50, "total_transactions": 2, "methods": []}})",
                               R"({"data": {"methods": [{"method": "cash", "transaction_count": 3.0}]}})"}) {
        SCOPED_TRACE(answer);
        analytics()["answers"]["payment-breakdown"] = Json::parse(answer);
        container.invalidate(paymentBreakdownProvider);
        auto page = openPage();
        ASSERT_EVENTUALLY(page->contentState() == "empty");
        EXPECT_EQ(texts(page.get(), QStringLiteral("paymentsEmptyText")),
                  QStringList{QStringLiteral("No payment data for this period")});
    }
}

// An amount of 80 over zero transactions shows an average of 0.00. A method code the app does not
// know serves as its own label and takes the grey fallback colour.
TEST_F(PaymentsPageTest, ZeroTransactionsAndAnUnknownMethod) {
    analytics()["answers"]["payment-breakdown"] = Json::parse(
        R"({"data": {"total_amount": 80, "total_transactions": 0,
                     "methods": [{"method": "voucher", "amount": 80, "percentage": 100}]}})");
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "content");
    const QStringList average = texts(page.get(), QStringLiteral("paymentsAverageTicketValue"));
    ASSERT_EQ(average.size(), 1);
    // Only the end of the text is compared, so whatever stands before the amount plays no part.
    EXPECT_TRUE(average[0].endsWith(QStringLiteral("0.00"))) << average[0].toStdString();
    auto* label = page->findChild<QLabel*>(QStringLiteral("paymentsMethodLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("voucher"));
    // The colour is written with its alpha first, so the leading ff means fully opaque.
    EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("#ff6b7280")))
        << label->styleSheet().toStdString();
}

TEST_F(PaymentsPageTest, HoveringASliceRaisesOnlyItAndLeavingRestoresAll) {
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "content");
    PaymentsBreakdownContent* content = page->breakdownContent();
    PaymentDonut* donut = content->donut();
    // Lets pending layout events run, since the point below is worked out from the donut's size.
    QTest::qWait(20);
    // Just right of twelve o'clock, on the ring: inside the first (cash) section.
    const QPointF onRing(donut->width() / 2.0 + 6,
                         donut->height() / 2.0 - std::min(donut->width(), donut->height()) / 2.0 + 16);
    // Confirms the geometry first; if the point missed the ring, the hover checks below would fail
    // for another reason.
    ASSERT_EQ(donut->sectionAt(onRing), 0);
    // Sent straight to the widget with the local and global position of the same point, so the
    // real cursor has no influence.
    QMouseEvent move(QEvent::MouseMove, onRing, donut->mapToGlobal(onRing), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(donut, &move);
    EXPECT_EQ(donut->touchedIndex(), 0);
    EXPECT_TRUE(content->legendLines()[0]->isEnabled());
    // Fading is carried by the enabled flag: the line of the raised section stays enabled and the
    // others are disabled.
    for (std::size_t i = 1; i < content->legendLines().size(); ++i) {
        EXPECT_FALSE(content->legendLines()[i]->isEnabled()) << "line " << i << " fades";
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(donut, &leave);
    // -1 stands for no section, both here and for a point in the hole.
    EXPECT_EQ(donut->touchedIndex(), -1);
    for (QWidget* line : content->legendLines()) {
        EXPECT_TRUE(line->isEnabled());
    }
    EXPECT_EQ(donut->sectionAt(QPointF(donut->width() / 2.0, donut->height() / 2.0)), -1) << "the hole";
}

TEST_F(PaymentsPageTest, TheAlertSummaryCountsAllAndShowsTheMostSevereFirst) {
    Json alerts = Json::array();
    for (const char* severity : {"low", "low", "high", "low", "low"}) {
        // The size before the push becomes the number in id and title, so the third alert is
        // high-2.
        alerts.push_back({{"id", std::string("a-") + std::to_string(alerts.size())},
                          {"title", std::string(severity) + "-" + std::to_string(alerts.size())},
                          {"message", "m"},
                          {"severity", severity}});
    }
    analytics()["alerts"] = alerts;
    auto page = openPage();
    // The alerts come by a request of their own, so the content state alone does not mean that the
    // summary is filled.
    ASSERT_EVENTUALLY(page->contentState() == "content" &&
                      page->breakdownContent()->alertSummary()->isVisibleTo(page.get()));
    QWidget* summary = page->breakdownContent()->alertSummary();
    EXPECT_EQ(texts(summary, QStringLiteral("paymentsSectionCount")), QStringList{QStringLiteral("5")});
    // The count covers all five alerts while three titles are listed. Among equal severities the
    // earlier alert comes first, so low-0 stands before low-1.
    EXPECT_EQ(texts(summary, QStringLiteral("paymentsAlertTitle")),
              (QStringList{QStringLiteral("high-2"), QStringLiteral("low-0"), QStringLiteral("low-1")}));
}

TEST_F(PaymentsPageTest, FailedAlertsShowNoSummary) {
    failRoute("alerts", 500);
    auto page = openPage();
    ASSERT_EVENTUALLY(page->contentState() == "content");
    // Gives a summary that should not appear 50 ms to do so; the failed request must not disturb
    // the content state either.
    QTest::qWait(50);
    EXPECT_FALSE(page->breakdownContent()->alertSummary()->isVisibleTo(page.get()));
}

// The two layouts change at different widths. At 600 there are three columns but the donut is not
// yet beside the rows, at 700 it is, and 480 leaves a single column. The exact limits between
// these widths are not fixed here.
TEST_F(PaymentsPageTest, TheWidthDecidesColumns) {
    auto page = openPage(600);
    ASSERT_EVENTUALLY(page->contentState() == "content");
    EXPECT_EQ(page->breakdownContent()->kpiColumns(), 3);
    EXPECT_FALSE(page->breakdownContent()->donutBesideRows());
    page->resize(700, 900);
    ASSERT_EVENTUALLY(page->breakdownContent()->donutBesideRows());
    page->resize(480, 900);
    ASSERT_EVENTUALLY(page->breakdownContent()->kpiColumns() == 1);
}

TEST(PaymentRangePickingTest, PicksTheStartThenTheEnd) {
    const QDate today(2025, 6, 20);
    PaymentRangePicking fresh(std::nullopt, today);
    EXPECT_EQ(fresh.start(), today);
    EXPECT_EQ(fresh.end(), today);

    // Opening with 10 to 12 June, the first pick sets the start. 15 June lies after the old end,
    // so the end moves along with it and the next pick is for the end.
    PaymentRangePicking picking(PaymentDayRange::fromInclusive(QDate(2025, 6, 10), QDate(2025, 6, 12)),
                                today);
    EXPECT_EQ(picking.end(), QDate(2025, 6, 12)) << "the last chosen day, not the exclusive end";
    picking.picked(QDate(2025, 6, 15));
    EXPECT_EQ(picking.start(), QDate(2025, 6, 15));
    EXPECT_EQ(picking.end(), QDate(2025, 6, 15)) << "a start after the end makes one day";
    EXPECT_TRUE(picking.pickingEnd());
    // 1 June cannot be an end for a start on the 15th, so it becomes the start and the picker goes
    // on waiting for an end.
    picking.picked(QDate(2025, 6, 1));
    EXPECT_EQ(picking.start(), QDate(2025, 6, 1)) << "an end before the start moves the start";
    EXPECT_EQ(picking.end(), QDate(2025, 6, 15));
    EXPECT_TRUE(picking.pickingEnd());
    picking.picked(QDate(2025, 6, 18));
    // 18 June is accepted as the end, and the finished range holds the day after it, the 19th.
    EXPECT_EQ(picking.range(), (PaymentDayRange{QDate(2025, 6, 1), QDate(2025, 6, 19)}));
}

TEST(PaymentMethodMetaTest, KnownAndUnknownCodes) {
    QWidget host;
    const AppLocalizations& t = localizationsOf(&host);
    EXPECT_EQ(paymentMethodMeta("cash", t).label, QStringLiteral("Cash"));
    EXPECT_EQ(paymentMethodMeta("cash", t).colour, 0xFF059669u);
    EXPECT_EQ(paymentMethodMeta("voucher", t).label, QStringLiteral("voucher"));
    EXPECT_EQ(paymentMethodMeta("voucher", t).colour, 0xFF6B7280u);
    // An empty code follows the rule for unknown codes: the label is the code itself, here
    // nothing.
    EXPECT_EQ(paymentMethodMeta("", t).label, QString());
    EXPECT_EQ(paymentShareText(45.26), QStringLiteral("45.3%"));
    // A whole number keeps its decimal, so shares have the same form throughout a list.
    EXPECT_EQ(paymentShareText(5), QStringLiteral("5.0%"));
}

}  // namespace
}  // namespace nelvo
