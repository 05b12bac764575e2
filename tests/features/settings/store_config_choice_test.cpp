// What the store configuration reads from the settings sections, what it sends, and how its
// search dialogs filter the 42 countries and 38 currencies.
#include "features/settings/domain/store_config_choice.h"
#include "features/settings/presentation/store_config_options.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// A stored section that is an object rules out the session currency: "MWK " with a session of USD
// gives no currency at all, not USD. A section that is plain text counts as no section, so GBP
// comes from the session.
TEST(StoreConfigChoiceTest, OnlyExactOfferedCodesAreRead) {
    const struct {
        const char* name;
        const char* sections;
        // The session's value must pass the same list of offered codes, which is why "XYZ" reads
        // as no currency.
        std::optional<std::string> sessionCurrency;
        StoreConfigChoice expected;
    } cases[] = {
        {"no section: the session store's currency", R"({})", "MWK", {std::nullopt, "MWK"}},
        {"a session currency that is not offered", R"({})", "XYZ", {std::nullopt, std::nullopt}},
        {"stored codes",
         R"({"store_config":{"country_code":"MW","currency_code":"ZMW"}})",
         "MWK",
         {"MW", "ZMW"}},
        {"lower case and a trailing blank are not codes",
         R"({"store_config":{"country_code":"mw","currency_code":"MWK "}})",
         "USD",
         {std::nullopt, std::nullopt}},
        {"a code that is not text", R"({"store_config":{"country_code":7}})", std::nullopt, {}},
        {"a section that is not an object", R"({"store_config":"MW"})", "GBP", {std::nullopt, "GBP"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readStoreConfigChoice(Json::parse(c.sections), c.sessionCurrency), c.expected) << c.name;
    }
    // Settings that are absent as a whole read like an empty object, so the session currency still
    // applies.
    EXPECT_EQ(readStoreConfigChoice(std::nullopt, "EUR"), (StoreConfigChoice{std::nullopt, "EUR"}));
}

TEST(StoreConfigChoiceTest, TheSavedSectionHoldsOnlyTheChosenCodes) {
    // An unset code leaves its key out and is not written as null.
    EXPECT_EQ(storeConfigSectionFor({std::nullopt, "MWK"}), Json::parse(R"({"currency_code":"MWK"})"));
    EXPECT_EQ(storeConfigSectionFor({"MW", "MWK"}),
              Json::parse(R"({"country_code":"MW","currency_code":"MWK"})"));
    // An empty choice gives an empty object, which does not compare equal to a null Json.
    EXPECT_EQ(storeConfigSectionFor({}), Json::object());
}

TEST(StoreConfigChoiceTest, SearchMatchesLabelOrCodeIgnoringCase) {
    const auto texts = lookupAppLocalizations(AppLocale::parse(QStringLiteral("en")));
    const auto currencies = storeCurrencyOptions(*texts);
    const auto countries = storeCountryOptions(*texts);
    // The sizes are asserted, not just expected, because front() below is undefined on an empty
    // list.
    ASSERT_EQ(currencies.size(), 38u);
    ASSERT_EQ(countries.size(), 42u);
    EXPECT_EQ(currencies.front().label, QString::fromUtf8("DZD \u2013 Algerian Dinar"));

    const auto codes = [](const std::vector<StoreConfigOption>& options) {
        QStringList out;
        for (const StoreConfigOption& option : options) {
            out << option.code;
        }
        return out;
    };
    // The query may sit anywhere in the code: it starts MWK and ends ZMW.
    EXPECT_EQ(codes(filterStoreConfigOptions(currencies, QStringLiteral("mw"))), QStringList({"MWK", "ZMW"}));
    // Hits keep the order of the offered list, so DZD stays ahead of BHD.
    EXPECT_EQ(codes(filterStoreConfigOptions(currencies, QStringLiteral("Dinar"))),
              QStringList({"DZD", "BHD", "IQD", "JOD", "KWD", "LYD", "TND"}));
    EXPECT_TRUE(filterStoreConfigOptions(currencies, QStringLiteral("zzz")).empty());
    // The query is not trimmed.
    EXPECT_TRUE(filterStoreConfigOptions(countries, QStringLiteral(" malawi")).empty());
    EXPECT_EQ(codes(filterStoreConfigOptions(countries, QStringLiteral("MALAWI"))), QStringList({"MW"}));
    EXPECT_EQ(filterStoreConfigOptions(countries, QString()).size(), 42u);
    EXPECT_EQ(storeConfigLabel(countries, QStringLiteral("CD")), QStringLiteral("Congo (DRC)"));
    // A code outside the list is shown as itself, so a label is never blank for it.
    EXPECT_EQ(storeConfigLabel(countries, QStringLiteral("XX")), QStringLiteral("XX"));
}

}  // namespace
}  // namespace nelvo::test
