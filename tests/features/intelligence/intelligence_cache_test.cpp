/*
 * Tests how a tenant's settings, alerts and dashboard are merged, decoded, cached and refreshed.
 * The first tests work on plain state objects; the others run controller, repository and a real
 * test database against a scripted service. The usual path is to seed the cached row, let the
 * controller publish it and refresh in the background, then save or refresh and compare the
 * published state with the row. An unset cachedAt in a seeded row shows later whether something
 * wrote it again. Tests that build the controller from a seeded row mostly wait out its background
 * refresh first, so that its requests and its write do not mix with the step under test.
 */
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/providers/foundation_providers.h"
#include "database/core/app_database.h"
#include "features/intelligence/presentation/controllers/tenant_intelligence_controller.h"
#include "settings/presentation/store_config_provider.h"
#include "settings/presentation/tenant_settings_section_save.h"

#include "../analytics/analytics_fixture.h"
#include "eventually.h"
#include "test_app_database.h"

#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

// Each merge works key by key within one section and leaves the other sections alone. A null is an
// instruction to delete, so it is never kept as a value, not even in a section that is new.
TEST(TenantSettingsMerge, ANullRemovesOnlyItsKeyAndAnEmptiedSectionGoes) {
    struct Case {
        const char* name;
        const char* settings;
        const char* section;
        const char* values;
        const char* expected;
    };
    // In the first case sync loses sync_on_launch and keeps interval, and the empty printing
    // section stays: only a section emptied by the merge itself is dropped. In the last case the
    // number 7 cannot be merged into, so the new values take its place.
    const Case cases[] = {
        {"null removes one key", R"({"sync":{"sync_on_launch":true,"interval":5},"printing":{}})", "sync",
         R"({"sync_on_launch":null})", R"({"sync":{"interval":5},"printing":{}})"},
        {"last key removes the section", R"({"localization":{"language":"fr"},"sync":{"a":1}})",
         "localization", R"({"language":null})", R"({"sync":{"a":1}})"},
        {"a new section is added", R"({})", "store_config", R"({"currency_code":"MWK","country_code":null})",
         R"({"store_config":{"currency_code":"MWK"}})"},
        {"a section of another kind is replaced", R"({"backup":7})", "backup", R"({"enabled":true})",
         R"({"backup":{"enabled":true}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TenantIntelligenceState state;
        state.settings = Json::parse(c.settings);
        const TenantIntelligenceState merged = mergeSettingsSection(state, c.section, Json::parse(c.values));
        EXPECT_EQ(merged.settings, Json::parse(c.expected));
        // The state passed in has no time, so the merge itself must have stamped it.
        EXPECT_TRUE(merged.cachedAt.has_value());
    }
}

TEST(TenantIntelligenceModels, StoredFormRoundTripsAndNumbersAreClamped) {
    // The answer mixes good values with odd ones: counts beyond 64 bits, a fraction, a bare 4
    // among the trend records and a number as a name. None of them may make the decoding fail.
    const Json answer = Json::parse(R"({
        "periods": {"today_sales": 5},
        "invoice_count": 1e300, "low_stock_count": -1e300, "critical_stock_count": 2.9,
        "sales_trend": [{"label": "Mon", "value": 3}, 4],
        "top_products": [{"name": 7, "quantity": 2, "revenue": 9}],
        "branch_performance": [{"name": "City", "sales_total": 40, "sale_count": 3}]
    })");
    TenantIntelligenceState state;
    state.dashboard = TenantDashboardSummary::fromApi(answer);
    // Converting an out-of-range double to an integer is undefined in C++, so the count has to be
    // clamped first: 1e300 becomes the largest 64-bit value and -1e300 the smallest. A fraction is
    // cut off, 2.9 to 2.
    EXPECT_EQ(state.dashboard.invoiceCount, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(state.dashboard.lowStockCount, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(state.dashboard.criticalStockCount, 2);
    EXPECT_EQ(state.dashboard.topProducts, (std::vector<NamedValueRecord>{{"7", 2, 9}}));
    state.alerts =
        alertRecordsFrom(Json::parse(R"([{"id": 7, "is_read": "true", "last_detected_at": "x"}])"));
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_EQ(state.alerts[0].id, "7");
    EXPECT_FALSE(state.alerts[0].isRead) << "only the boolean true reads as read";
    EXPECT_FALSE(state.alerts[0].lastDetectedAt.has_value());
    // A size of 1e30 does not fit 64 bits either; what it is read as must survive the round trip
    // checked below.
    state.backups = backupRunRecordsFrom(Json::parse(R"([{"size_bytes": 1e30}])"));
    state.tenantCode = "ACME";
    const Json stored = state.toJson();
    EXPECT_EQ(stored["dashboard"]["branch_performance"][0],
              Json::parse(R"({"name":"City","sales_total":40.0,"sale_count":3.0})"));
    // The round trip covers the parts filled above, so a member written under one key and read
    // under another shows up here.
    EXPECT_EQ(TenantIntelligenceState::fromJson(stored), state);
    // Leniency ends at the shape: a map in place of the list, or a total given as text, is refused
    // rather than read as empty or zero.
    EXPECT_THROW(alertRecordsFrom(Json::parse(R"({"id": "a"})")), JsonDecodeError) << "data must be a list";
    EXPECT_THROW(TenantDashboardSummary::fromApi(Json::parse(R"({"purchase_total": "12"})")),
                 JsonDecodeError);
}

TEST(TenantIntelligenceModels, OnlyTheListedPartsCountTowardsContent) {
    TenantIntelligenceState state;
    EXPECT_TRUE(state.isEmpty());
    // Overview figures, setting domains and dashboard counts do not make a state worth serving
    // from the cache; a settings section does, even one without keys.
    state.marketplaceOverview = {{"orders", 3}};
    state.settingDomains = {{"sync", "Sync"}};
    state.dashboard.invoiceCount = 4;
    EXPECT_TRUE(state.isEmpty());
    state.settings = {{"sync", Json::object()}};
    EXPECT_FALSE(state.isEmpty());
}

// Gives each test a database file of its own behind the container's provider, plus a data source
// on the same database. Tests can therefore seed and read the row without going through the
// repository. Members are destroyed in reverse order, so local and database drop their references
// before file goes.
class TenantCacheTest : public test::AnalyticsServiceTest {
protected:
    void SetUp() override {
        AnalyticsServiceTest::SetUp();
        file.emplace(path());
        database = file->open();
        // The override comes before the attach, so that whatever the feature reads through the
        // container finds the test database.
        container.overrideWithValue(appDatabaseProvider, database);
        attachTenantIntelligence(container);
        local = std::make_shared<IntelligenceLocalDataSource>(database);
    }
    // Writes the row directly and leaves cachedAt unset. A later cachedAt in the row therefore
    // means that the code under test wrote it.
    void cache(const char* tenant, const char* settings, const char* alerts = "[]") {
        TenantIntelligenceState state;
        state.tenantCode = tenant;
        state.settings = Json::parse(settings);
        state.alerts = alertRecordsFrom(Json::parse(alerts));
        runTask(local->writeSnapshot(state));
    }
    // Reads as the given tenant whatever the session says, because the code comes from this lambda
    // and not from the signed-in session.
    TenantIntelligenceState cached(const char* tenant = "ACME") {
        return runTask(local->readSnapshot(
            [code = std::string(tenant)]() -> QCoro::Task<std::string> { co_return code; }));
    }
    // Changes the session only; the cached row stays as the previous tenant left it, which is what
    // the isolation test needs.
    void switchToTenant(const char* code) {
        session.tenant =
            TenantContextSnapshot{.id = std::string("tenant-") + code, .code = code, .name = code};
        runTask(auth->persistSession(session));
    }
    // The refresh a build from the cache starts after it has published: its six reads answered
    // and its write done.
    void awaitBackgroundRefresh() {
        // Seeing the request for the backups proves only that it was sent, so the fixed pause
        // leaves time for the answers and the write. An earlier request already satisfies the
        // count, so this waits for the first refresh only. A failed ASSERT leaves this helper, not
        // the calling test.
        ASSERT_TRUE(test::waitUntil([&] { return requestCount("GET", "/backups") >= 1; }));
        QTest::qWait(300);
    }
    AsyncValue<TenantIntelligenceState> controllerState() {
        return container.read(tenantIntelligenceControllerProvider);
    }

    std::optional<test::TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<IntelligenceLocalDataSource> local;
};

TEST_F(TenantCacheTest, ASectionSaveSendsTheNullsAndRemovesOnlyThatKeyFromTheCache) {
    cache("ACME", R"({"sync":{"sync_on_launch":true,"interval":5},"printing":{}})");
    // The refresh after the save cannot read the settings back, so the cache shows the merge.
    failRoute("settings-advanced", 500);
    // Building the controller publishes the seeded row; finding the section shows that the cache
    // was read, since the service cannot deliver the settings here.
    ASSERT_TRUE(runTask(container.future(tenantIntelligenceControllerProvider)).section("sync"));
    awaitBackgroundRefresh();
    auto controller = container.notifier(tenantIntelligenceControllerProvider);
    runTask(controller->saveSettingsSection("sync", Json::parse(R"({"sync_on_launch":null})")));
    const auto puts = service.requestsTo("PUT", "/settings/advanced");
    ASSERT_EQ(puts.size(), 1u);
    // The null must travel to the service, which otherwise would not learn that the key is to go.
    // The cache instead drops the key, so the body sent and the row stored differ on purpose.
    EXPECT_EQ(puts[0].json(), Json::parse(R"({"settings":{"sync":{"sync_on_launch":null}}})"));
    const Json expected = Json::parse(R"({"sync":{"interval":5},"printing":{}})");
    const auto state = controllerState();
    ASSERT_TRUE(state.valueOrNull());
    EXPECT_EQ(state.valueOrNull()->settings, expected);
    EXPECT_EQ(cached().settings, expected);
}

// The settings screens save through the seam the controller fills: a success shows in the
// sections, a refused save reaches the screen as a failure.
TEST_F(TenantCacheTest, TheSettingsScreensSaveThroughTheController) {
    cache("ACME", R"({"backup":{"schedule":"daily","keep":3}})");
    failRoute("settings-advanced", 500);
    ASSERT_TRUE(runTask(container.future(tenantIntelligenceControllerProvider)).section("backup"));
    awaitBackgroundRefresh();
    // The provider holds a callable that is empty until the controller fills it, hence the check
    // before use.
    const TenantSettingsSectionSave save = container.read(tenantSettingsSectionSaveProvider);
    ASSERT_TRUE(save);
    runTask(save("backup", Json::parse(R"({"schedule":"weekly","keep":3})")));
    ASSERT_EQ(service.requestsTo("PUT", "/settings/advanced").size(), 1u);
    const std::optional<Json> sections = container.read(tenantSettingsSectionsProvider);
    ASSERT_TRUE(sections);
    EXPECT_EQ((*sections)["backup"], Json::parse(R"({"schedule":"weekly","keep":3})"));

    failRoute("settings-advanced-save", 422);
    // The exception has to come out of the task itself, since the screen sees nothing else of the
    // save.
    EXPECT_ANY_THROW(runTask(save("backup", Json::parse(R"({"schedule":"manual"})"))));
}

TEST_F(TenantCacheTest, SavesOfOneSectionReachTheServiceInTheOrderAsked) {
    cache("ACME", R"({"sync":{"interval":1}})");
    auto repository = container.read(intelligenceRepositoryProvider);
    // The first answer is held back for 300 ms, which gives a second save sent too early the time
    // to show up.
    service.script("PUT", "/settings/advanced", FakeResponse::ok(Json::object()).after(300));
    // Both tasks run from the moment they are created, before anything awaits them, so the two
    // saves really overlap.
    QCoro::Task<TenantIntelligenceState> first = repository->saveSettingsSection("sync", {{"interval", 2}});
    QCoro::Task<TenantIntelligenceState> second = repository->saveSettingsSection("sync", {{"interval", 3}});
    ASSERT_EVENTUALLY(requestCount("PUT", "/settings/advanced") == 1);
    // Halfway through the delay the first save is still open. Without the ordering the second
    // request would be counted by now, and the older value 2 could reach the service last.
    QTest::qWait(150);
    EXPECT_EQ(requestCount("PUT", "/settings/advanced"), 1u) << "the second waits for the first";
    runTask(std::move(first));
    runTask(std::move(second));
    const auto puts = service.requestsTo("PUT", "/settings/advanced");
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[1].json()["settings"]["sync"]["interval"], 3);
}

TEST_F(TenantCacheTest, ATenantNeverSeesAnotherTenantsRow) {
    cache("ACME", R"({"store_config":{"currency_code":" MWK "},"sync":{"interval":5}})");
    // The stored code has blanks around it, " MWK ", and is handed out trimmed.
    EXPECT_EQ(runTask(readCachedStoreCurrency(database, auth)), std::optional<std::string>("MWK"));
    switchToTenant("BETA");
    // The row still holds ACME's sections; the readers must compare its tenant with the session's
    // and report nothing, not the neighbour's currency.
    EXPECT_EQ(runTask(readCachedStoreCurrency(database, auth)), std::nullopt);
    EXPECT_TRUE(runTask(readCachedSettingsSections(database, auth)).is_null());
    EXPECT_TRUE(cached("BETA").isEmpty());
    // BETA's save starts from an empty cache, not from ACME's sections.
    failRoute("settings-advanced", 500);
    auto repository = container.read(intelligenceRepositoryProvider);
    const TenantIntelligenceState saved =
        runTask(repository->saveSettingsSection("store_config", {{"currency_code", "ZAR"}}));
    // Had the merge started from the row, ACME's sync section would appear here and then be stored
    // under BETA.
    EXPECT_EQ(saved.settings, Json::parse(R"({"store_config":{"currency_code":"ZAR"}})"));
    EXPECT_EQ(runTask(readCachedStoreCurrency(database, auth)), std::optional<std::string>("ZAR"));
    switchToTenant("ACME");
    EXPECT_EQ(runTask(readCachedStoreCurrency(database, auth)), std::nullopt) << "the row is BETA's now";
}

TEST_F(TenantCacheTest, ASaveWithoutASessionFailsAndSendsNothing) {
    cache("ACME", R"({"sync":{"interval":5}})");
    // The service repeats the cached section, so the background refresh leaves the settings as
    // they were seeded and the last check can compare with them.
    analytics()["settings"] = Json::parse(R"({"settings":{"sync":{"interval":5}},"domains":[]})");
    ASSERT_TRUE(runTask(container.future(tenantIntelligenceControllerProvider)).section("sync"));
    awaitBackgroundRefresh();
    runTask(auth->clearSession());
    // Cleared after signing out, so that only requests made by the save itself are counted.
    service.clearRequests();
    auto controller = container.notifier(tenantIntelligenceControllerProvider);
    // The controller's own method does not throw; it puts the failure into its state, which is why
    // the error is looked for there.
    runTask(controller->saveSettingsSection("sync", {{"interval", 9}}));
    EXPECT_TRUE(service.requests().empty());
    ASSERT_TRUE(controllerState().hasError());
    try {
        // An error of another type passes the handler below and fails the test.
        std::rethrow_exception(controllerState().error());
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No authenticated session is available."));
    }
    EXPECT_EQ(cached().settings, Json::parse(R"({"sync":{"interval":5}})"));
}

// An answer without "data" keeps its part and the others are taken; a "data" that is null or holds
// no record fails the fetch, so the cache is served as it was, not rewritten.
TEST_F(TenantCacheTest, AnAnswerWithoutAListKeepsTheCache) {
    struct Case {
        const char* name;
        const char* route;
        const char* answer;
        std::size_t alertsAfter;
        bool fails;
    };
    const Case cases[] = {
        {"no data keeps", "alerts", "{}", 1, false},
        {"empty data empties", "alerts", R"({"data":[]})", 0, false},
        {"null data fails", "alerts", R"({"data":null})", 1, true},
        {"items that are not records fail", "alerts", R"({"data":[1,"two",null]})", 1, true},
        {"the records among other items replace", "alerts", R"({"data":[7,{"id":"a2"},{"id":"a3"}]})", 2,
         false},
        {"a null dashboard fails", "dashboard-summary", R"({"data":null})", 1, true},
        {"null settings fail", "settings-advanced", R"({"data":null})", 1, true},
        {"null backups fail", "backups", R"({"data":null})", 1, true}};
    // Each round writes a new row with one alert and no time, and resets the answers so that the
    // route changed in the previous round is normal again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache("ACME", "{}", R"([{"id":"a1","title":"Low stock"}])");
        analytics()["answers"] = Json::object();
        analytics()["answers"][c.route] = Json::parse(c.answer);
        auto repository = container.read(intelligenceRepositoryProvider);
        const TenantIntelligenceState refreshed = runTask(repository->refresh());
        // A failed fetch keeps the one seeded alert whichever route failed: the parts that did
        // arrive are not taken over piecemeal.
        EXPECT_EQ(refreshed.alerts.size(), c.alertsAfter);
        EXPECT_EQ(cached().alerts.size(), c.alertsAfter);
        EXPECT_EQ(refreshed.cachedAt.has_value(), !c.fails) << "a failed fetch is served from the cache";
        EXPECT_EQ(cached().cachedAt.has_value(), !c.fails) << "and nothing is written";
    }
}

TEST_F(TenantCacheTest, SixRequestsAtOnceAndFailuresKeepTheCache) {
    // Settings and an alert are seeded, so there is content to keep when all the reads fail.
    cache("ACME", R"({"sync":{"interval":5}})", R"([{"id":"a1"}])");
    for (const char* route : {"dashboard-summary", "alerts", "recommendations", "exchange-rates",
                              "settings-advanced", "backups"}) {
        failRoute(route, 503);
    }
    const TenantIntelligenceState before = cached();
    auto repository = container.read(intelligenceRepositoryProvider);
    const TenantIntelligenceState refreshed = runTask(repository->refresh());
    // A 503 is tried again, so six routes make 6 * 3 = 18 requests.
    EXPECT_EQ(service.requests().size(), 6u * 3) << "six reads, each tried three times";
    for (const auto& request : service.requests()) {
        EXPECT_TRUE(request.query.isEmpty()) << request.path.toStdString();
    }
    EXPECT_EQ(refreshed.settings, before.settings);
    EXPECT_EQ(refreshed.alerts, before.alerts);
    // Unlike an answer of the wrong shape, a refused request only keeps its own part: the refresh
    // still completes, stamps a new time and writes the row.
    EXPECT_NE(refreshed.cachedAt, before.cachedAt);
    EXPECT_EQ(cached().cachedAt, refreshed.cachedAt) << "written back";
}

TEST_F(TenantCacheTest, AnUndecodableAnswerFailsOnlyAnEmptyCache) {
    // The answer arrives but carries a map where a list belongs, and no row is cached yet, so
    // there is nothing to fall back on.
    analytics()["answers"]["alerts"] = Json::parse(R"({"data":{"not":"a list"}})");
    container.read(tenantIntelligenceControllerProvider);
    ASSERT_EVENTUALLY(controllerState().hasError());

    cache("ACME", R"({"sync":{"interval":5}})");
    const TenantIntelligenceState before = cached();
    auto repository = container.read(intelligenceRepositoryProvider);
    // Comparing whole states includes cachedAt, so a rewrite with the same content would be
    // noticed too.
    EXPECT_EQ(runTask(repository->refresh()), before) << "served as cached, not rewritten";
    EXPECT_EQ(cached(), before);
}

TEST_F(TenantCacheTest, TheStoreConfigurationSectionsFollowTheController) {
    cache("ACME", R"({"store_config":{"currency_code":"ZMW"}})");
    analytics()["settings"] = Json::parse(R"({"settings":{"store_config":{"currency_code":"ZMW"}}})");
    const Json sections = Json::parse(R"({"store_config":{"currency_code":"ZMW"}})");
    // Reading the provider starts the controller, so the first polls may come before the cached
    // row has been published.
    ASSERT_EVENTUALLY(container.read(tenantSettingsSectionsProvider) == std::optional<Json>(sections));
    analytics()["settings"] = Json::parse(R"({"settings":{"store_config":{"currency_code":"MWK"}}})");
    // The background refresh has to be over before the explicit one starts; otherwise an older
    // answer could land last.
    awaitBackgroundRefresh();
    runTask(container.notifier(tenantIntelligenceControllerProvider)->refresh());
    EXPECT_EQ(container.read(tenantSettingsSectionsProvider),
              std::optional<Json>(Json::parse(R"({"store_config":{"currency_code":"MWK"}})")));
}

}  // namespace
}  // namespace nelvo
