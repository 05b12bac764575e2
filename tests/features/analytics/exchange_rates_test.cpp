/*
 * Checks how rates are parsed, loaded, changed and searched beneath the page, with a provider
 * container talking to the fixture's service. The notifier tests put rates into the service, load
 * them through the provider and then compare the published list as ids, with a star on a default.
 * Trouble is planted in the service, as a refusal under "fail" or a replaced body under "answers",
 * before the step that should meet it. Other tests call the parsing functions or the remote source
 * directly, to pin which answers are accepted and how an id is put into a path.
 */
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/analytics/domain/exchange_rate_entry.h"
#include "features/analytics/presentation/analytics_shell_seams.h"

#include "analytics_fixture.h"
#include "eventually.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

using test::AnalyticsServiceTest;

// Serves both as a stored rate and as the body of a create or update, where the id is left empty.
// There is no status, so the model's default applies.
Json rate(const char* id, const char* base, const char* quote, double value, bool isDefault = false) {
    return {{"id", id},
            {"base_currency", base},
            {"quote_currency", quote},
            {"rate", value},
            {"is_default", isDefault}};
}

// Order and default flag go into one list, so a single comparison checks both: {"r1*", "r2"} means
// r1 is the default and comes first.
std::vector<std::string> idsOf(const std::vector<ExchangeRateEntry>& entries) {
    std::vector<std::string> ids;
    for (const ExchangeRateEntry& e : entries) {
        ids.push_back(e.id + (e.isDefault ? "*" : ""));
    }
    return ids;
}

TEST(ExchangeRateEntryModel, DefaultsTypesAndItsJsonForm) {
    const ExchangeRateEntry bare =
        ExchangeRateEntry::fromJson(Json::parse(R"({"id": "r1", "effective_at": "soon"})"));
    EXPECT_EQ(bare.status, "active");
    EXPECT_EQ(bare.source, "manual");
    EXPECT_EQ(bare.rate, 0);
    EXPECT_FALSE(bare.isDefault);
    EXPECT_FALSE(bare.effectiveAt.has_value()) << "unparsable date: absent";
    // A missing key falls back to a default, but a value of the wrong type throws. The date shows
    // the difference: the text "soon" is read as absent, while a number fails.
    const char* failing[] = {R"({"id": 7})", R"({"is_default": 1})", R"({"effective_at": 20250101})",
                             R"({"notes": false})"};
    for (const char* json : failing) {
        EXPECT_THROW(ExchangeRateEntry::fromJson(Json::parse(json)), JsonDecodeError) << json;
    }
    const ExchangeRateEntry full = ExchangeRateEntry::fromJson(Json::parse(
        R"({"id": "r2", "base_currency": "USD", "quote_currency": "MWK", "rate": 1750, "inverse_rate": 0.00057,
            "is_default": true, "status": "inactive", "effective_at": "2026-03-01T00:00:00.000Z",
            "source": "bank", "notes": ""})"));
    // Comparing the dumped text also pins the order of the keys and that 1750 goes out as 1750.0.
    EXPECT_EQ(
        full.toJson().dump(),
        R"({"base_currency":"USD","quote_currency":"MWK","rate":1750.0,"is_default":true,"status":"inactive",)"
        R"("effective_at":"2026-03-01T00:00:00.000Z"})")
        << "no id, inverse or source; empty notes left out";
    // The copy changes the default flag and keeps the rest, even the source that toJson leaves
    // out.
    EXPECT_EQ(full.copyWith(false).isDefault, false);
    EXPECT_EQ(full.copyWith(false).source, "bank");
}

class ExchangeRatesTest : public AnalyticsServiceTest {
protected:
    // The load must be over before the requests are cleared, or its GET would be counted among
    // those of the tested step.
    void seed(Json list) {
        service.state()["exchange_rates"] = std::move(list);
        runTask(container.future(exchangeRatesProvider));
        service.clearRequests();
    }
    std::vector<std::string> shown() {
        const auto state = container.read(exchangeRatesProvider);
        const auto* list = state.valueOrNull();
        // The marker keeps a state without a value apart from a loaded but empty list.
        return list ? idsOf(*list) : std::vector<std::string>{"(none)"};
    }
    std::shared_ptr<ExchangeRatesNotifier> notifier() { return container.notifier(exchangeRatesProvider); }
};

TEST_F(ExchangeRatesTest, ABulkDeleteDropsTheRatesThatWentAndReportsTheFirstFailure) {
    seed(Json::array({rate("r1", "USD", "MWK", 1750), rate("r2", "EUR", "MWK", 1900),
                      rate("r3", "ZAR", "MWK", 95), rate("r4", "GBP", "MWK", 2200)}));
    // The id after the colon limits the refusal to r2, so the deletes around it succeed.
    analytics()["fail"]["exchange-rates-delete:r2"] = {{"status", 409}, {"message", "Rate r2 is in use."}};
    try {
        runTask(notifier()->deleteManyEntries({"r1", "r2", "r3"}));
        FAIL() << "expected the failure of r2";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Rate r2 is in use."));
    }
    // Three requests mean that r3 was sent although r2 had failed, and that the list was not
    // fetched again.
    EXPECT_EQ(service.requests().size(), 3u) << "every delete is sent";
    // The list is updated even though the call throws: r1 and r3 are gone, r2 was refused, and r4
    // was not part of the delete.
    EXPECT_EQ(shown(), (std::vector<std::string>{"r2", "r4"}));
}

TEST_F(ExchangeRatesTest, ChangesApplyToTheListAndKeepOneDefault) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>(ExchangeRatesNotifier&)> change;
        std::vector<std::string> expected;
    };
    // Each case starts with r1 as default, followed by r2. Both creates put the new rate in front,
    // default or not, while the update leaves r2 in second place.
    const Case cases[] = {
        {"a new default goes first and clears the others",
         [](ExchangeRatesNotifier& n) { return n.createEntry(rate("", "GBP", "MWK", 2200, true)); },
         {"rate-1*", "r1", "r2"}},
        {"a plain new rate changes no other",
         [](ExchangeRatesNotifier& n) { return n.createEntry(rate("", "GBP", "MWK", 2200)); },
         {"rate-1", "r1*", "r2"}},
        {"an update keeps its place and a new default clears the others",
         [](ExchangeRatesNotifier& n) { return n.updateEntry("r2", rate("", "EUR", "MWK", 1950, true)); },
         {"r1", "r2*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is set back so that a create is named rate-1 in whichever case it runs.
        service.state()["exchange_rate_next_id"] = 1;
        service.state()["exchange_rates"] =
            Json::array({rate("r1", "USD", "MWK", 1750, true), rate("r2", "EUR", "MWK", 1900)});
        // Without this the provider would keep the list from the case before.
        container.invalidate(exchangeRatesProvider);
        runTask(container.future(exchangeRatesProvider));
        runTask(c.change(*notifier()));
        EXPECT_EQ(shown(), c.expected);
    }
    // A rate the service knows but the list no longer shows.
    service.state()["exchange_rates"].push_back(rate("r9", "CAD", "MWK", 1300));
    // The last case left r2 as default. With r9 taking over, r2 must lose its star even though the
    // list does not hold the new default.
    runTask(notifier()->setDefaultEntry("r9"));
    for (const std::string& id : shown()) {
        EXPECT_EQ(id.find('*'), std::string::npos) << id;
    }
}

TEST_F(ExchangeRatesTest, ACreateAnsweredWithoutDataIsAFailureAndChangesNothing) {
    seed(Json::array({rate("r1", "USD", "MWK", 1750)}));
    // The answer is an object without "data", so there is no created rate to add. The list must
    // stay as it was.
    analytics()["answers"]["exchange-rates-create"] = Json::object();
    EXPECT_THROW(runTask(notifier()->createEntry(rate("", "GBP", "MWK", 2200))), JsonDecodeError);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r1"}));
}

TEST_F(ExchangeRatesTest, AFailedFirstLoadIsEmptyAndAFailedRefreshIsAFailure) {
    struct Case {
        const char* name;
        Json answer;
    };
    // A null answer selects the refusal by status; the other case replaces the body with one where
    // "data" is not a list.
    const Case cases[] = {{"refused", Json()}, {"data is an object", Json{{"data", {{"id", "r1"}}}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new container for each case, since the first load of a provider is treated differently
        // from later ones.
        ProviderContainer fresh;
        fresh.overrideWithValue(nelvoApiClientProvider, client);
        fresh.overrideWithValue(authLocalDataSourceProvider, auth);
        if (c.answer.is_null()) {
            service.state()["exchange_rates_status"] = 422;
        } else {
            analytics()["answers"]["exchange-rates"] = c.answer;
        }
        // The first load turns the failure into an empty list, but the refresh after it, meeting
        // the same trouble, must publish an error. The refresh itself does not throw.
        EXPECT_TRUE(runTask(fresh.future(exchangeRatesProvider)).empty());
        runTask(fresh.notifier(exchangeRatesProvider)->refresh());
        EXPECT_TRUE(fresh.read(exchangeRatesProvider).hasError());
        // The service outlives the loop pass, so both settings are removed; erasing the key that
        // was not set does nothing.
        service.state().erase("exchange_rates_status");
        analytics()["answers"].erase("exchange-rates");
    }
    EXPECT_EQ(runTask(remote->fetchExchangeRates()).size(), 0u);
    EXPECT_EQ(service.requestsTo("GET", "/exchange-rates").back().query.queryItemValue("per_page"), "50");
}

TEST_F(ExchangeRatesTest, OnlyTheNewestLoadPublishes) {
    seed(Json::array({rate("r1", "USD", "MWK", 1750)}));
    // This answer is held back for 500 ms, so the second refresh overtakes it.
    service.script("GET", "/exchange-rates",
                   FakeResponse::ok(Json{{"data", Json::array({rate("old", "USD", "MWK", 1)})}}).after(500));
    startGuarded(nullptr, notifier()->refresh());
    // The slow request must have reached the service first, otherwise the second refresh could be
    // the one to take the scripted answer.
    ASSERT_EVENTUALLY(requestCount("GET", "/exchange-rates") == 1);
    runTask(notifier()->refresh());
    EXPECT_EQ(shown(), (std::vector<std::string>{"r1"}));
    // 700 ms is longer than the delay, so the late answer has had time to arrive and must not
    // replace r1 with "old".
    QTest::qWait(700);
    EXPECT_EQ(shown(), (std::vector<std::string>{"r1"}));
    // Dropping the late answer must not leave the state loading.
    EXPECT_FALSE(container.read(exchangeRatesProvider).isLoading());
}

TEST_F(ExchangeRatesTest, TheGlobalSearchFindsRatesByTheirPair) {
    seed(Json::array({rate("r1", "USD", "MWK", 1300), rate("r2", "EUR", "MWK", 1900.5)}));
    const auto source = exchangeRateSearchSource(container);
    EXPECT_EQ(source->kind(), SearchRecordKind::exchangeRate);
    // The text runs from one code into the next, so it is matched against the pair with a space
    // between, not against a single code.
    const auto found = runTask(source->matchTake(QStringLiteral("usd m"), 60));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (SearchRecordFields{QString("USD"), QString("MWK"), QString("1300.0")}));
    // An empty text matches both rates, so the single result comes from the limit.
    EXPECT_EQ(runTask(source->matchTake(QString(), 1)).size(), 1u) << "the limit holds";
}

TEST_F(AnalyticsServiceTest, IdsGoIntoPathsAsOneSegmentAndAnEmptyIdSendsNothing) {
    const std::function<QCoro::Task<void>(std::string)> operations[] = {
        [this](std::string id) -> QCoro::Task<void> { co_await remote->deleteExchangeRate(id); },
        [this](std::string id) -> QCoro::Task<void> {
            co_await remote->updateExchangeRate(id, Json::object());
        },
        [this](std::string id) -> QCoro::Task<void> { co_await remote->setDefaultExchangeRate(id); },
        [this](std::string id) -> QCoro::Task<void> {
            co_await remote->fetchProductAnalytics(id, "last_30_days");
        },
    };
    for (const auto& operation : operations) {
        // The empty id is refused before anything goes out, as the untouched request list shows.
        EXPECT_THROW(runTask(operation("")), std::invalid_argument);
        EXPECT_TRUE(service.requests().empty());
        try {
            // Unescaped, the slash would split the segment and the question mark would begin a
            // query.
            runTask(operation("a/b?c"));
        } catch (const std::exception&) {
            // 404 for the rates: only the path matters here.
        }
        ASSERT_EQ(service.requests().size(), 1u);
        EXPECT_TRUE(service.requests()[0].encodedPath.contains(QStringLiteral("a%2Fb%3Fc")))
            << service.requests()[0].encodedPath.toStdString();
        service.clearRequests();
    }
}

TEST(ExchangeRateAnswer, AListOfTheWrongShapeFailsAndNonObjectsAreSkipped) {
    // Covers a missing, null, text and object "data". The last one is a list with entries of which
    // none is an object, and that fails as well.
    for (const Json& answer : {Json::object(), Json{{"data", nullptr}}, Json{{"data", "text"}},
                               Json{{"data", Json{{"x", 1}}}}, Json{{"data", Json::array({1, "x"})}}}) {
        EXPECT_THROW(exchangeRatesFromAnswer(answer), JsonDecodeError) << answer.dump();
    }
    // One usable object is enough: the 3 is skipped and r1 is kept. A list with no entries at all
    // is valid and gives no rates.
    EXPECT_EQ(exchangeRatesFromAnswer(Json{{"data", Json::array({3, Json{{"id", "r1"}}})}}).size(), 1u);
    EXPECT_TRUE(exchangeRatesFromAnswer(Json{{"data", Json::array()}}).empty());
}

}  // namespace
}  // namespace nelvo
