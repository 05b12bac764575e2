/*
 * Checks, with tables of cases, how a store's country and currency are worked out from the
 * settings sections and the session, and which stores count as being under the Malawi revenue
 * authority. Each row carries its own input and expected answer, so rows do not depend on one
 * another. EXPECT_EQ lets the loop go on after a failure, and the text streamed behind it tells
 * which row failed.
 */
#include "settings/domain/store_config_snapshot.h"
#include "settings/domain/store_fiscal_authority.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Passing nullopt gives a session that has a store without a currency, a different case from
// having no session.
AppSession sessionWithStoreCurrency(std::optional<std::string> currency) {
    AppSession session;
    session.token = "t";
    session.store = WorkspaceContextSnapshot{.id = "s1", .name = "Main", .currencyCode = std::move(currency)};
    return session;
}

TEST(StoreConfigSnapshot, TheCurrencyFallsBackToTheSessionStoreAndTheCountryToNothing) {
    struct Case {
        const char* name;
        std::optional<Json> sections;
        std::optional<AppSession> session;
        StoreConfigSnapshot expected;
    };
    // A configured code is trimmed, so "  MW " gives "MW", and it wins over the store's own: ZAR
    // stays ZAR beside a store in MWK. A section that is null or not an object counts as holding
    // no codes.
    const std::vector<Case> cases{
        {"no state, store currency", std::nullopt, sessionWithStoreCurrency("MWK"), {std::nullopt, "MWK"}},
        {"blank configured currency",
         Json{{"store_config", {{"country_code", "  MW "}, {"currency_code", ""}}}},
         sessionWithStoreCurrency("MWK"),
         {"MW", "MWK"}},
        {"nothing at all", std::nullopt, std::nullopt, {}},
        {"configured currency wins",
         Json{{"store_config", {{"currency_code", "ZAR"}}}},
         sessionWithStoreCurrency("MWK"),
         {std::nullopt, "ZAR"}},
        {"codes keep their case",
         Json{{"store_config", {{"country_code", "mw"}}}},
         std::nullopt,
         {"mw", std::nullopt}},
        {"store_config not an object",
         Json{{"store_config", "MW"}},
         sessionWithStoreCurrency("USD"),
         {std::nullopt, "USD"}},
        {"null section", Json{{"store_config", nullptr}}, std::nullopt, {}},
        {"store without currency", Json::object(), sessionWithStoreCurrency(std::nullopt), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreConfigSnapshot::resolve(c.sections, c.session), c.expected) << c.name;
    }
}

TEST(StoreFiscalAuthority, OnlyAShopInMalawiOrTradingInKwachaWithoutACountryIsUnderTheMalawiAuthority) {
    struct Case {
        NelvoStoreScope store;
        bool malawi;
    };
    // A country decides when there is one: USD with MW is true, MWK with MZ is false. Without one
    // the currency decides, in upper or lower case.
    const std::vector<Case> cases{
        {{"MWK", "MW"}, true},         {{"MWK", "mw"}, true},          {{"ZAR", "MZ"}, false},
        {{"MWK", "MZ"}, false},        {{"USD", "MW"}, true},          {{"MWK", std::nullopt}, true},
        {{"mwk", std::nullopt}, true}, {{"ZAR", std::nullopt}, false}, {{"USD", std::string()}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(underMalawiRevenueAuthority(c.store), c.malawi)
            << c.store.currencyCode << " " << c.store.countryCode.value_or("none");
    }
}

TEST(StoreConfigSnapshot, TextFormAndEquality) {
    const StoreConfigSnapshot a{"MW", std::nullopt};
    EXPECT_EQ(a.toString(), "StoreConfigSnapshot(country: MW, currency: null)");
    EXPECT_EQ(a, (StoreConfigSnapshot{"MW", std::nullopt}));
    EXPECT_NE(a, (StoreConfigSnapshot{"MW", "MWK"}));
    // Equal snapshots must hash alike to work as keys in unordered containers.
    EXPECT_EQ(std::hash<StoreConfigSnapshot>{}(a),
              std::hash<StoreConfigSnapshot>{}(StoreConfigSnapshot{"MW", {}}));
}

}  // namespace
}  // namespace nelvo
