/*
 * Checks that userPreferenceKey gives the same tenant.user key for a session and for a pointer to
 * it, with "local" and "anonymous" filling in for a part that is absent or blank, or for a session
 * that is not there at all.
 */
#include "core/session/user_preference_key.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Stored preferences are found by these keys: a change of their form loses every user's settings.
TEST(UserPreferenceKey, NamesTheTenantAndTheUserOrTheirStandIns) {
    struct Case {
        const char* name;
        std::optional<std::string> tenantCode;
        std::string userId;
        QString key;
    };
    const Case cases[] = {
        {"tenant and user", "shop-a", "u1", "shop-a.u1"}, {"no tenant", std::nullopt, "u1", "local.u1"},
        {"blank tenant code", "", "u1", "local.u1"},      {"no user id", "shop-a", "", "shop-a.anonymous"},
        {"neither", std::nullopt, "", "local.anonymous"},
    };
    for (const Case& c : cases) {
        AppSession session;
        session.user.id = c.userId;
        // An absent tenantCode leaves the session without a tenant, while "" gives it a tenant
        // with a blank code; both must end as "local.u1".
        if (c.tenantCode) {
            session.tenant = TenantContextSnapshot{.id = "t", .code = *c.tenantCode, .name = "Shop"};
        }
        EXPECT_EQ(userPreferenceKey(session), c.key) << c.name;
        EXPECT_EQ(userPreferenceKey(&session), c.key) << c.name;
    }
    EXPECT_EQ(userPreferenceKey(std::nullopt), "local.anonymous");
    EXPECT_EQ(userPreferenceKey(static_cast<const AppSession*>(nullptr)), "local.anonymous");
}

}  // namespace
}  // namespace nelvo
