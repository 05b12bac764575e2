#include "settings/presentation/store_config_provider.h"
#include "features/auth/auth_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class StoreConfigProviderTest : public test::AuthTest {};

TEST_F(StoreConfigProviderTest, FollowsTheSessionWithoutWaitingForIt) {
    AppSession stored;
    stored.token = "t";
    stored.scope = "tenant";
    stored.user.id = "u1";
    stored.store = WorkspaceContextSnapshot{.id = "s1", .name = "Main", .currencyCode = "MWK"};
    store->write(AuthLocalDataSource::kSessionKey, stored.toJson().dump());
    baseUrl = QStringLiteral("http://127.0.0.1:1/api/v1/");  // offline: the stored session stays
    container().overrideWithValue(tenantSettingsSectionsProvider,
                                  Json{{"store_config", {{"country_code", " MW "}}}});

    EXPECT_EQ(container().read(storeConfigProvider), (StoreConfigSnapshot{"MW", std::nullopt}))
        << "while the session is restored";
    restore();
    EXPECT_EQ(container().read(storeConfigProvider), (StoreConfigSnapshot{"MW", "MWK"}));
    runTask(controller()->logout());
    EXPECT_EQ(container().read(storeConfigProvider), (StoreConfigSnapshot{"MW", std::nullopt}));
}

}  // namespace
}  // namespace nelvo
