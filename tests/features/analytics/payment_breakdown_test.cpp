/*
 * Checks which query the payment breakdown provider sends for a chosen period, how it reads odd
 * answers, and the day arithmetic of a payment range. The fixture tests change the filter notifier
 * or the scripted answer, run the provider's future to its end and then look at the newest request
 * the service recorded. A test that swaps the answer invalidates the provider before reading it
 * again, while a changed filter needs no invalidation. The two model tests at the end need neither
 * container nor service.
 */
#include "features/analytics/domain/payment_breakdown.h"

#include "analytics_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace nelvo {
namespace {

using test::AnalyticsServiceTest;
using test::runTask;

class PaymentBreakdownTest : public AnalyticsServiceTest {
protected:
    // Looks at the newest request, so earlier ones from the same test do not matter. The text is
    // empty when nothing was sent, which keeps back() off an empty list.
    QString lastQuery() const {
        const auto requests = service.requestsTo("GET", QStringLiteral("/analytics/payment-breakdown"));
        return requests.empty() ? QString() : requests.back().query.toString(QUrl::FullyDecoded);
    }
    std::optional<PaymentBreakdown> breakdown() {
        return runTask(container.future(paymentBreakdownProvider));
    }
};

TEST_F(PaymentBreakdownTest, TheDefaultPeriodSendsThisMonthAlone) {
    const auto first = breakdown();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->methods.size(), 4u);
    EXPECT_EQ(lastQuery(), QStringLiteral("period=this_month"));
}

// 10 to 12 June inclusive goes out with 13 June as its end, and the last day of a year rolls into
// the next one. Each case runs in its own time zone, so an end worked out from local clock time
// would show up as a wrong date.
TEST_F(PaymentBreakdownTest, ACustomRangeSendsItsDaysWithTheExclusiveEnd) {
    struct Case {
        const char* name;
        const char* tz;
        QDate first;
        QDate last;
        const char* query;
    };
    const Case cases[] = {
        {"three June days", "UTC", QDate(2025, 6, 10), QDate(2025, 6, 12),
         "period=custom&start_date=2025-06-10&end_date=2025-06-13"},
        // The clocks go back on 2 November: 24 hours after its midnight is still 2 November.
        {"the day the clocks go back", "America/New_York", QDate(2025, 11, 2), QDate(2025, 11, 2),
         "period=custom&start_date=2025-11-02&end_date=2025-11-03"},
        {"a year's last day", "Africa/Blantyre", QDate(2024, 12, 31), QDate(2024, 12, 31),
         "period=custom&start_date=2024-12-31&end_date=2025-01-01"},
    };
    // TZ belongs to the whole process, so its text is copied before the loop changes it. After the
    // loop the pointer is only tested for null, to tell a variable that was unset from one that
    // was empty.
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("TZ", c.tz, 1);
        tzset();
        container.notifier(paymentPageFilterProvider)
            ->setCustomRange(PaymentDayRange::fromInclusive(c.first, c.last));
        // The result is not needed here; running the future makes the request that the next line
        // reads.
        breakdown();
        EXPECT_EQ(lastQuery(), QString::fromLatin1(c.query));
    }
    if (before) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(PaymentBreakdownTest, APresetAfterACustomRangeDropsTheRange) {
    const auto filter = container.notifier(paymentPageFilterProvider);
    filter->setCustomRange(PaymentDayRange::fromInclusive(QDate(2025, 3, 1), QDate(2025, 3, 3)));
    const PaymentPageFilter next = filter->setPreset(PaymentFilterPreset::yesterday);
    EXPECT_FALSE(next.range.has_value());
    breakdown();
    EXPECT_EQ(lastQuery(), QStringLiteral("period=yesterday"));
    // Custom again without a range keeps none: the sheet then starts from today.
    EXPECT_FALSE(filter->setPreset(PaymentFilterPreset::custom).range.has_value());
}

TEST_F(PaymentBreakdownTest, AnUnusableAnswerReadsAsNoBreakdown) {
    struct Case {
        const char* name;
        const char* answer;
        bool decodes;
    };
    // An item that is not an object is skipped, yet a wrongly typed member inside an item, or 3.0
    // where a whole count is wanted, makes the entire answer unreadable.
    const Case cases[] = {
        {"decimal transaction count",
         R"({"data": {"methods": [{"method": "cash", "transaction_count": 3.0}]}})", false},
        {"decimal total transactions", R"({"data": {"total_transactions": 1.5}})", false},
        {"method as a number", R"({"data": {"methods": [{"method": 4}]}})", false},
        {"period as a number", R"({"data": {"period": 7}})", false},
        {"data as a list", R"({"data": []})", false},
        {"no data is all zeros", R"({})", true},
        {"integer amounts and skipped items",
         R"({"data": {"total_amount": 10, "methods": [1, {"method": "card", "amount": 10, "percentage": 100}]}})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics()["answers"]["payment-breakdown"] = Json::parse(c.answer);
        container.invalidate(paymentBreakdownProvider);
        const auto got = breakdown();
        EXPECT_EQ(got.has_value(), c.decodes);
        // An unreadable answer arrives as data without a value, so the provider shows no error in
        // either kind of case.
        EXPECT_FALSE(container.read(paymentBreakdownProvider).hasError());
    }
    failRoute("payment-breakdown", 500);
    container.invalidate(paymentBreakdownProvider);
    EXPECT_FALSE(breakdown().has_value()) << "a service error reads as no breakdown";
}

// The average is amount over count, 100 / 4 = 25. Without transactions it is 0 even though an
// amount of 500 is present.
TEST(PaymentBreakdownModel, AverageTicketWithoutTransactionsIsZero) {
    PaymentBreakdown none;
    none.totalAmount = 500;
    EXPECT_EQ(none.averageTicket(), 0.0);
    PaymentBreakdown some{100, 4, {}};
    EXPECT_EQ(some.averageTicket(), 25.0);
}

TEST(PaymentDayRangeModel, LastDayIsTheDayBeforeTheEnd) {
    const PaymentDayRange one = PaymentDayRange::fromInclusive(QDate(2025, 6, 10), QDate(2025, 6, 10));
    EXPECT_EQ(one.end, QDate(2025, 6, 11));
    EXPECT_EQ(one.lastDay(), QDate(2025, 6, 10));
    // Built directly and not through fromInclusive, this range ends on its own start. Stepping
    // back a day would give 9 June, so lastDay stops at the start.
    const PaymentDayRange reversed{QDate(2025, 6, 10), QDate(2025, 6, 10)};
    EXPECT_EQ(reversed.lastDay(), QDate(2025, 6, 10)) << "an end not after the start is the start";
}

}  // namespace
}  // namespace nelvo
