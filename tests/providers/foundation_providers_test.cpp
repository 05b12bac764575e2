#include "core/providers/foundation_providers.h"
#include "core/network/nelvo_api_client.h"
#include "core/providers/printing_foundation_hooks.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using K = ConnectionKind;

TEST(IsOfflineProvider, OfflineOnlyWhenEveryReadingIsNone) {
    struct Case {
        const char* name;
        AsyncValue<ConnectivityReading> value;
        bool offline;
    };
    const auto failure = std::make_exception_ptr(std::runtime_error("x"));
    const std::vector<Case> cases{
        {"no reading yet", AsyncValue<ConnectivityReading>::loading(), false},
        {"a failure without earlier value", AsyncValue<ConnectivityReading>::error(failure), false},
        {"an empty list", AsyncValue<ConnectivityReading>::data({}), false},
        {"only none", AsyncValue<ConnectivityReading>::data({K::None}), true},
        {"none twice", AsyncValue<ConnectivityReading>::data({K::None, K::None}), true},
        {"none with wifi", AsyncValue<ConnectivityReading>::data({K::None, K::Wifi}), false},
        {"wired", AsyncValue<ConnectivityReading>::data({K::Ethernet}), false},
        {"a failure after none",
         AsyncValue<ConnectivityReading>::error(failure, ConnectivityReading{K::None}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isOfflineFrom(c.value), c.offline);
    }
}

TEST(IsOfflineProvider, FollowsTheConnectivityProvider) {
    ProviderContainer container;
    std::function<void(ConnectivityReading)> push;
    container.overrideWith(connectivityProvider, [&](Ref&, StreamSink<ConnectivityReading> sink) {
        push = [sink](ConnectivityReading r) { sink.add(std::move(r)); };
    });
    EXPECT_FALSE(container.read(isOfflineProvider));
    push({K::None});
    EXPECT_TRUE(container.read(isOfflineProvider));
    push({K::Other});
    EXPECT_FALSE(container.read(isOfflineProvider));
}

TEST(NelvoApiClientProvider, OneClientPerContainerSharedByAllReaders) {
    ProviderContainer container;
    auto first = container.read(nelvoApiClientProvider);
    auto second = container.read(nelvoApiClientProvider);
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->localeCode(), "en");
    EXPECT_FALSE(first->deviceId());
    first->setLocaleCode("pt");
    EXPECT_EQ(second->localeCode(), "pt");
    EXPECT_EQ(first->httpClient(), container.read(httpClientProvider));
    EXPECT_EQ(first->httpClient()->baseUrl(), container.read(apiBaseUrlProvider));

    ProviderContainer fresh;
    EXPECT_NE(fresh.read(nelvoApiClientProvider), first) << "a new container makes a new client";
    EXPECT_EQ(fresh.read(nelvoApiClientProvider)->localeCode(), "en");
}

struct CannedSettings final : TenantSettingsSnapshotReader {
    Json settings;
    explicit CannedSettings(Json s) : settings(std::move(s)) {}
    QCoro::Task<Json> readSettings() override { co_return settings; }
};

TEST(StoreCurrencyResolver, ReadsTheCachedStoreConfiguration) {
    struct Case {
        Json settings;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases{
        {Json::parse(R"({"store_config":{"currency_code":"  MWK "}})"), QString("MWK")},
        {Json::parse(R"({"store_config":{"currency_code":"   "}})"), std::nullopt},
        {Json::parse(R"({"store_config":{"currency_code":""}})"), std::nullopt},
        {Json::parse(R"({"store_config":{}})"), std::nullopt},
        {Json::parse(R"({"appearance":{}})"), std::nullopt},
        {nullptr, std::nullopt},
        // A cached section of another kind is an empty one, not a failure of every receipt.
        {Json::parse(R"({"store_config":"MWK"})"), std::nullopt},
        {Json::parse(R"({"store_config":["MWK"]})"), std::nullopt},
        {Json::parse(R"({"store_config":7})"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        EXPECT_EQ(test::runTask(resolveStoreCurrency(std::make_shared<CannedSettings>(c.settings))),
                  c.expected);
    }
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

class AppDatabaseProviderTest : public test::TempDirTest {};

TEST_F(AppDatabaseProviderTest, DisposingTheContainerClosesTheDatabase) {
    std::shared_ptr<AppDatabase> database;
    {
        ProviderContainer container;
        database = container.read(appDatabaseProvider);
        EXPECT_EQ(container.read(appDatabaseProvider), database);
    }
    bool failed = false;
    try {
        test::runTask(database->read([](SqlConnection&) { return 1; }));
    } catch (const std::exception&) {
        failed = true;
    }
    EXPECT_TRUE(failed) << "a closed database refuses later actions";
}

}  // namespace
}  // namespace nelvo
