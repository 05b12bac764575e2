#include "features/sync/domain/realtime_auth_endpoint.h"
#include "features/sync/domain/realtime_scope_key.h"
#include "features/sync/domain/realtime_sync_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {
namespace {

TEST(RealtimeAuthEndpoint, TheTokenGoesOnlyToTheApisOwnOrigin) {
    const QUrl api("https://pos.example/api/v1/");
    struct Case {
        const char* endpoint;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases{
        {"broadcasting/auth", QStringLiteral("https://pos.example/api/v1/broadcasting/auth")},
        {"/broadcasting/auth", QStringLiteral("https://pos.example/broadcasting/auth")},
        {"https://pos.example:443/broadcasting/auth",
         QStringLiteral("https://pos.example:443/broadcasting/auth")},
        {"https://POS.example/auth", QStringLiteral("https://pos.example/auth")},
        {"https://other.example/broadcasting/auth", std::nullopt},
        {"//other.example/broadcasting/auth", std::nullopt},
        {"http://pos.example/broadcasting/auth", std::nullopt},
        {"https://pos.example:8443/broadcasting/auth", std::nullopt},
        {"https://user@pos.example/auth", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> resolved = resolveRealtimeAuthEndpoint(api, c.endpoint);
        EXPECT_EQ(resolved ? std::optional(resolved->toString()) : std::nullopt, c.expected) << c.endpoint;
    }
}

TEST(RealtimeSyncEvent, EventDataBecomesAnEvent) {
    struct Case {
        const char* name;
        Json data;
        RealtimeSyncEvent expected;
    };
    const std::vector<Case> cases{
        {"JSON text", Json(R"( {"store_id":"MAIN","resource":"roles"} )"),
         RealtimeSyncEvent{.storeId = "MAIN", .resource = "roles"}},
        {"object with numbers and blanks",
         Json{{"store_id", 7}, {"branch_id", "  "}, {"resource", " products "}},
         RealtimeSyncEvent{.storeId = "7", .resource = "products"}},
        {"empty text", Json(""), RealtimeSyncEvent{}},
        {"malformed text", Json("{store"), RealtimeSyncEvent{}},
        {"text of a list", Json("[1,2]"), RealtimeSyncEvent{}},
        {"a number", Json(5), RealtimeSyncEvent{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RealtimeSyncEvent::fromJson(realtimeEventObject(c.data)), c.expected) << c.name;
    }
}

TEST(RealtimeScopeKey, NamesTenantStoreAndBranch) {
    AppSession session;
    session.scope = "tenant";
    session.tenant = TenantContextSnapshot{.id = "t1", .code = "ACME", .name = "Acme"};
    session.store = WorkspaceContextSnapshot{.id = "MAIN", .name = "Main"};
    EXPECT_EQ(realtimeScopeKey(session), "ACME::MAIN::");
    session.branch = WorkspaceContextSnapshot{.id = "CITY", .name = "City"};
    EXPECT_EQ(realtimeScopeKey(session), "ACME::MAIN::CITY");
    AppSession noStore = session;
    noStore.store.reset();
    EXPECT_EQ(realtimeScopeKey(noStore), "");
    EXPECT_EQ(realtimeScopeKey(std::nullopt), "");
}

}  // namespace
}  // namespace nelvo
