/*
 * Checks how activeStoreScope turns a store configuration and an optional session into the
 * currency, country and time zone of a scope. sessionWith builds the signed-in input, and an empty
 * session stands for a signed-out user. The two table tests walk from the strongest source down to
 * the weakest, so a change of precedence shows up in the row where the wrong source wins.
 */
#include "settings/domain/active_store_scope.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Store and tenant are both present even when their currencies are null, so the fallback is tested
// on empty fields and not on missing objects.
AppSession sessionWith(std::optional<std::string> storeCurrency, std::optional<std::string> tenantCurrency) {
    AppSession session;
    session.store =
        WorkspaceContextSnapshot{.id = "s1", .name = "Main", .currencyCode = std::move(storeCurrency)};
    TenantContextSnapshot tenant;
    tenant.currency = std::move(tenantCurrency);
    session.tenant = tenant;
    return session;
}

TEST(ActiveStoreScope, TheConfiguredCurrencyThenTheStoresThenTheTenantsThenUsd) {
    struct Case {
        std::optional<std::string> configured;
        std::optional<std::string> store;
        std::optional<std::string> tenant;
        bool signedIn;
        std::string expected;
    };
    // Blank text counts as absent and the winner is trimmed: in the fourth row "  " and " " are
    // passed over and " MWK " becomes "MWK". USD ends the chain with or without a session.
    const Case cases[] = {
        {"ZMW", "KES", "MWK", true, "ZMW"},
        {std::nullopt, "KES", "MWK", true, "KES"},
        {std::nullopt, std::nullopt, "MWK", true, "MWK"},
        {"  ", " ", " MWK ", true, "MWK"},
        {std::nullopt, std::nullopt, std::nullopt, true, "USD"},
        {std::nullopt, std::nullopt, std::nullopt, false, "USD"},
    };
    for (const Case& c : cases) {
        const StoreConfigSnapshot config{std::nullopt, c.configured};
        const std::optional<AppSession> session =
            c.signedIn ? std::optional<AppSession>(sessionWith(c.store, c.tenant)) : std::nullopt;
        EXPECT_EQ(activeStoreScope(config, session).currencyCode, c.expected)
            << c.configured.value_or("-") << " / " << c.store.value_or("-") << " / "
            << c.tenant.value_or("-");
    }
}

TEST(ActiveStoreScope, CarriesTheConfiguredCountry) {
    const NelvoStoreScope scope = activeStoreScope(StoreConfigSnapshot{"MW", "MWK"}, std::nullopt);
    EXPECT_EQ(scope.countryCode, std::optional<std::string>("MW"));
}

TEST(ActiveStoreScope, CarriesTheShopsClockTheTenantsZoneBeforeTheUsers) {
    struct Case {
        const char* name;
        std::optional<std::string> tenantZone;
        const char* userZone;
        bool signedIn;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"the tenant's", "Africa/Maputo", "Africa/Blantyre", true, "Africa/Maputo"},
        {"the user's without the tenant's", std::nullopt, "Africa/Blantyre", true, "Africa/Blantyre"},
        {"signed out", std::nullopt, "Africa/Blantyre", false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<AppSession> session;
        if (c.signedIn) {
            session = sessionWith("ZAR", "ZAR");
            // Dereferencing tenant relies on sessionWith having filled that optional.
            session->tenant->timezone = c.tenantZone;
            session->user.timezone = c.userZone;
        }
        const NelvoStoreScope scope = activeStoreScope(StoreConfigSnapshot{}, session);
        EXPECT_EQ(scope.timeZone, c.expected) << c.name;
        // Only the zone differs from the scope under test, and no row expects "UTC", so the zone
        // alone must trigger the notification.
        EXPECT_TRUE(scope.updateShouldNotify(NelvoStoreScope{scope.currencyCode, scope.countryCode, "UTC"}))
            << c.name << ": a changed clock refreshes the screens";
    }
}

}  // namespace
}  // namespace nelvo
