/*
 * Checks how the five analytics answers become one snapshot: strict decoding, the session guard,
 * the headers and queries sent, and what the provider shows while periods change or refreshes run.
 * Two levels are tested. `remote->fetchSnapshot()` throws on failure, while
 * `analyticsSnapshotProvider` turns a failure into a value holding no snapshot. The timing tests
 * script a delayed answer at the fake service, wait until its request has arrived and only then
 * act, so the order of events does not depend on luck.
 */
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/analytics/domain/analytics_models.h"

#include "analytics_fixture.h"
#include "eventually.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cctype>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

using test::AnalyticsServiceTest;

struct SnapshotCase {
    // Also becomes the test's name, after the characters that are not allowed there are replaced.
    const char* name;
    const char* answers;  // route name -> whole answer body
    // Whether a snapshot comes out at all. One bad field in one of the routes is enough for none.
    bool decodes;
};

// Every route's answer is given whole, so each case shows one rule of the strict decoding.
const SnapshotCase kSnapshotCases[] = {
    {"real count fails", R"({"sales-overview": {"data": {"sale_count": 3.0}}})", false},
    {"amount as text fails", R"({"sales-overview": {"data": {"sales_total": "120.50"}}})", false},
    {"data as a list fails", R"({"inventory-overview": {"data": [1, 2]}})", false},
    {"periods as a list fails", R"({"dashboard-summary": {"data": {"periods": []}}})", false},
    {"name as a number fails", R"({"dashboard-summary": {"data": {"top_products": [{"name": 4}]}}})", false},
    {"no data gives defaults", R"({"customer-balances": {}})", true},
    {"integer amount is read as a real",
     R"({"dashboard-summary": {"data": {"top_products": [{"revenue": 5}]}}})", true},
};

class SnapshotDecoding : public AnalyticsServiceTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotDecoding, AFieldOfTheWrongKindFailsTheWholeSnapshot) {
    // Routes not named in the case keep their normal answers, so a lost snapshot can only come
    // from the one given here.
    analytics()["answers"] = Json::parse(GetParam().answers);
    // The future completes even when decoding fails, with an empty optional. That is why the test
    // looks at `has_value()` and expects no exception.
    const std::optional<AnalyticsSnapshot> snapshot = runTask(container.future(analyticsSnapshotProvider));
    EXPECT_EQ(snapshot.has_value(), GetParam().decodes);
    EXPECT_FALSE(container.read(analyticsSnapshotProvider).hasError()) << "a failure reads as none";
}

// GoogleTest accepts only letters, digits and underscores in these names, so "real count fails"
// becomes "real_count_fails".
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotDecoding, ::testing::ValuesIn(kSnapshotCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // The cast is needed because `isalnum` is undefined for negative values, which a plain
        // char can hold.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

// List entries that are not objects are dropped, so "x" between Mon and Tue leaves two points. A
// wrong type inside an object still fails the decoding.
TEST(AnalyticsModels, SummaryListsSkipNonObjectsAndKeepOrder) {
    const Json data = Json::parse(R"({
        "sales_trend": [{"label": "Mon", "value": 2}, "x", {"label": "Tue", "value": 3.5}],
        "top_products": [1, "x", {"name": "A", "revenue": 5}],
        "branch_performance": [{"branch_id": "b1", "sales_total": 9, "sale_count": 2}]
    })");
    const DashboardSummary summary = DashboardSummary::fromJson(data);
    EXPECT_EQ(summary.periodSales, SalesPeriodSummary{}) << "no periods: zeros";
    EXPECT_EQ(summary.salesTrend, (std::vector<TrendPoint>{{"Mon", 2.0}, {"Tue", 3.5}}));
    EXPECT_EQ(summary.topProducts, (std::vector<TopProduct>{{"A", 5.0}}));
    EXPECT_EQ(summary.branchPerformance, (std::vector<BranchPerformance>{{"b1", 9.0, 2}}));
    // Caught by hand because the path is checked as well. Entries count from zero, and the first
    // point passes although it has no value, so the error names the second one, `trend[1].value`.
    try {
        SalesOverview::fromJson(Json::parse(R"({"trend": [{"label": "a"}, {"label": "b", "value": "1"}]})"));
        FAIL() << "a trend value given as text must fail";
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.path(), "trend[1].value");
    }
}

TEST_F(AnalyticsServiceTest, ThePeriodGoesOnlyOnTheSalesAndPurchasingRequests) {
    const AnalyticsSnapshot snapshot = runTask(remote->fetchSnapshot("last_90_days"));
    (void)snapshot;
    // An empty second entry means that the request carries no query at all.
    const std::pair<const char*, const char*> expected[] = {
        {"/analytics/dashboard-summary", ""},
        {"/analytics/sales-overview", "period=last_90_days"},
        {"/analytics/inventory-overview", ""},
        {"/analytics/customer-balances", ""},
        {"/analytics/purchasing-overview", "period=last_90_days"},
    };
    // Five in total and exactly one for each path below leaves no room for a repeated or
    // additional request. Looking them up by path keeps the test free of the order in which they
    // were sent.
    ASSERT_EQ(service.requests().size(), 5u);
    for (const auto& [path, query] : expected) {
        const auto sent = service.requestsTo("GET", QString::fromLatin1(path));
        ASSERT_EQ(sent.size(), 1u) << path;
        EXPECT_EQ(sent[0].query.toString(), QString::fromLatin1(query)) << path;
        EXPECT_EQ(sent[0].header("X-Tenant-Code"), "ACME") << path;
    }
}

TEST_F(AnalyticsServiceTest, WithoutAUsableSessionNothingIsSent) {
    struct Case {
        const char* name;
        std::optional<std::string> token;  // none: no stored session at all
    };
    for (const Case& c : {Case{"no session", std::nullopt}, Case{"empty token", std::string()}}) {
        SCOPED_TRACE(c.name);
        // Tests whether the optional is set, not whether the token has text, so the empty token
        // takes this branch and is stored.
        if (c.token) {
            AppSession blank = session;
            blank.token = *c.token;
            runTask(auth->persistSession(blank));
        } else {
            runTask(auth->clearSession());
        }
        try {
            runTask(remote->fetchSnapshot("last_30_days"));
            FAIL() << "expected the session guard to fail";
        } catch (const NelvoApiException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("No authenticated session is available."));
            // No answer was received, so the exception has no status to carry.
            EXPECT_FALSE(error.statusCode().has_value());
        }
        EXPECT_TRUE(service.requests().empty());
    }
}

// Unlike a missing token, a missing tenant does not stop the requests. They go out without the
// header, and the fetch then ends in an exception.
TEST_F(AnalyticsServiceTest, ASessionWithoutATenantSendsNoTenantCode) {
    session.tenant.reset();
    runTask(auth->persistSession(session));
    EXPECT_ANY_THROW(runTask(remote->fetchSnapshot("last_30_days")));
    ASSERT_EQ(service.requests().size(), 5u) << "all five still go";
    for (const auto& request : service.requests()) {
        EXPECT_FALSE(request.hasHeader("X-Tenant-Code")) << request.path.toStdString();
    }
}

TEST_F(AnalyticsServiceTest, OneFailedRequestFailsTheSnapshotOnlyAfterAllFiveSettled) {
    // Uses the default status 422. The exact count of five at the end also shows that a request
    // refused this way is not sent again.
    failRoute("inventory-overview");
    // The slowest answer comes after the failure: the fetch still waits for it.
    service.script("GET", "/analytics/purchasing-overview",
                   FakeResponse::ok(Json{{"data", Json::object()}}).after(300));
    EXPECT_THROW(runTask(remote->fetchSnapshot("last_30_days")), NelvoApiException);
    EXPECT_EQ(service.requests().size(), 5u);
}

// The figures of a period at the fake service: its sales total names the period.
void seedPeriods(Json& analytics) {
    // Each period has its own totals, 700 and 70 against 3000 and 300, so a single number tells
    // which period's answer is on show.
    analytics["sales_overview"] = {{"last_7_days", {{"sales_total", 700}}},
                                   {"last_30_days", {{"sales_total", 3000}}}};
    analytics["purchasing_overview"] = {{"last_7_days", {{"received_total", 70}}},
                                        {"last_30_days", {{"received_total", 300}}}};
}

// Two things can be missing: the state may have no value yet, or its value may be an empty
// optional after a failure. Both give -1, which none of the seeded totals equals.
double shownSalesTotal(ProviderContainer& container) {
    const auto state = container.read(analyticsSnapshotProvider);
    const auto* value = state.valueOrNull();
    return value && *value ? (*value)->sales.salesTotal : -1;
}

// Whatever is under way when the period changes, a first load or a refresh, its late answer must
// be dropped. Each case gets its own container, because the chosen period would otherwise carry
// over.
TEST_F(AnalyticsServiceTest, ASlowAnswerForTheLeftPeriodNeverReplacesTheChosenOne) {
    struct Case {
        const char* name;
        bool slowOneIsARefresh;
    };
    for (const Case& c : {Case{"slow first load", false}, Case{"slow refresh", true}}) {
        SCOPED_TRACE(c.name);
        ProviderContainer fresh;
        fresh.overrideWithValue(nelvoApiClientProvider, client);
        fresh.overrideWithValue(authLocalDataSourceProvider, auth);
        seedPeriods(analytics());
        // A refresh needs something to refresh, so this case first loads the 30-day snapshot.
        if (c.slowOneIsARefresh) {
            EXPECT_EQ(runTask(fresh.future(analyticsSnapshotProvider)).value().sales.salesTotal, 3000);
        }
        // Clears the first load out of the log, so that the count of 1 below can only mean the
        // slow request.
        service.clearRequests();
        // Holds the 30-day total back for 700 ms. It is meant for the first sales request; the one
        // for the new period gets the seeded 700.
        service.script("GET", "/analytics/sales-overview",
                       FakeResponse::ok(Json{{"data", {{"sales_total", 3000}}}}).after(700));
        auto notifier = fresh.notifier(analyticsSnapshotProvider);
        if (c.slowOneIsARefresh) {
            // Starts the refresh without waiting for it, as the test has to act while it runs.
            startGuarded(nullptr, notifier->refresh());
        } else {
            fresh.read(analyticsSnapshotProvider);
        }
        // The period may change only after the slow request has arrived. Changed earlier, the
        // 7-day request could be the one to take the scripted answer.
        ASSERT_EVENTUALLY(requestCount("GET", "/analytics/sales-overview") == 1);
        notifier->setPeriod(AnalyticsPeriod::last7Days);
        ASSERT_EVENTUALLY_EQ(shownSalesTotal(fresh), 700.0);
        // The 30-day answer lands after this.
        QTest::qWait(900);
        // The wait of 900 ms outlasts the delay of 700 ms, so the old answer is in by now and the
        // total must still be the 7-day one.
        EXPECT_EQ(shownSalesTotal(fresh), 700.0);
        const auto state = fresh.read(analyticsSnapshotProvider);
        const auto* value = state.valueOrNull();
        ASSERT_TRUE(value && *value);
        EXPECT_EQ((*value)->purchasing.receivedTotal, 70) << "purchasing follows the period too";
        EXPECT_FALSE(fresh.read(analyticsSnapshotProvider).isLoading());
    }
}

TEST_F(AnalyticsServiceTest, RefreshShowsLoadingWithThePreviousSnapshotThenTheNewOne) {
    seedPeriods(analytics());
    ASSERT_TRUE(runTask(container.future(analyticsSnapshotProvider)).has_value());
    // Changed after the first load, so 3000 marks the previous snapshot and 3100 the refreshed
    // one.
    analytics()["sales_overview"]["last_30_days"]["sales_total"] = 3100;
    auto notifier = container.notifier(analyticsSnapshotProvider);
    // A `QCoro::Task` starts running when it is called, up to its first suspension. The loading
    // state can therefore be read before the task is awaited.
    QCoro::Task<void> refreshing = notifier->refresh();
    const auto& during = container.read(analyticsSnapshotProvider);
    EXPECT_TRUE(during.isLoading());
    ASSERT_TRUE(during.valueOrNull() && *during.valueOrNull());
    EXPECT_EQ((*during.valueOrNull())->sales.salesTotal, 3000);
    runTask(std::move(refreshing));
    EXPECT_EQ(shownSalesTotal(container), 3100.0);
    failRoute("dashboard-summary");
    runTask(notifier->refresh());
    const auto& failed = container.read(analyticsSnapshotProvider);
    // The state itself has a value, and that value is an empty optional: a failure is neither an
    // error state nor the old snapshot.
    ASSERT_TRUE(failed.hasValue());
    EXPECT_FALSE(failed.valueOrNull()->has_value()) << "a failed refresh keeps no previous snapshot";
}

}  // namespace
}  // namespace nelvo
