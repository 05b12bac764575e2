/*
 * Pins the plain rules behind tax profiles: the price preview, the cleaning and checking of typed
 * codes and rates, the rate texts, the request payloads, and the filtered list with its figures.
 * No widget, service or shared state is involved; each test builds its input, calls a rule and
 * compares the result. Prices and rates are compared as finished text, so rounding, signs and
 * decimal places are part of the contract.
 */
#include "features/products/domain/tax_profile_rules.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// An inclusive rate is taken out of the price of 100 and any other is put on top. At 10 %
// inclusive the base is 100 / 1.10 = 90.91 and the tax 9.09; at 7.5 % exclusive the base stays
// 100.00 and the total grows to 107.50.
TEST(TaxProfileRules, PreviewOfAnItemPricedAtOneHundred) {
    struct Case {
        const char* rate;
        bool inclusive;
        const char* code;
        TaxPreview expected;
    };
    const std::vector<Case> cases{
        {"10", true, "vat", {"90.91", "VAT 10%", "+9.09", "100.00"}},
        {"7.5", false, "gst", {"100.00", "GST 7.50%", "+7.50", "107.50"}},
        {"15", true, "VAT", {"86.96", "VAT 15%", "+13.04", "100.00"}},
        {"16.5", false, "VAT", {"100.00", "VAT 16.50%", "+16.50", "116.50"}},
        {"15", false, "", {"100.00", "??? 15%", "+15.00", "115.00"}},
        {"..", false, "X", {"100.00", "X 0%", "+0.00", "100.00"}},
    };
    for (const Case& c : cases) {
        const TaxPreview shown =
            taxPreview(QString::fromLatin1(c.rate), c.inclusive, QString::fromLatin1(c.code));
        EXPECT_EQ(shown.basePrice, c.expected.basePrice) << c.rate;
        EXPECT_EQ(shown.taxLabel, c.expected.taxLabel) << c.rate;
        EXPECT_EQ(shown.tax, c.expected.tax) << c.rate;
        EXPECT_EQ(shown.total, c.expected.total) << c.rate;
    }
}

TEST(TaxProfileRules, CodeAndRateInput) {
    // Letters are upper-cased and blanks and hyphens dropped, while an underscore stays. An
    // accented letter is removed, not turned into its plain form, so "zéro_1" loses its second
    // letter.
    EXPECT_EQ(sanitizeTaxCode(QStringLiteral("st-d 2")), QStringLiteral("STD2"));
    EXPECT_EQ(sanitizeTaxCode(QStringLiteral("v-1 x")), QStringLiteral("V1X"));
    EXPECT_EQ(sanitizeTaxCode(QStringLiteral("zéro_1")), QStringLiteral("ZRO_1"));
    EXPECT_EQ(taxCodeSuggestions(QString()).size(), 7);
    EXPECT_EQ(taxCodeSuggestions(QStringLiteral("e")), QStringList{QStringLiteral("EXEMPT")});

    // Blanks alone count as a missing rate, not a wrong one, so the two cases can be told apart.
    EXPECT_EQ(validateTaxRate(QStringLiteral("  ")), TaxRateProblem::required);
    for (const char* bad : {"101", "..", ".", "1.2.3", "100.01"}) {
        EXPECT_EQ(validateTaxRate(QString::fromLatin1(bad)), TaxRateProblem::invalid) << bad;
    }
    // Both bounds, 0 and 100, are allowed, and a dot may lead or trail as long as there is a
    // digit.
    for (const char* good : {"0", "100", "7.5", ".5", "16."}) {
        EXPECT_EQ(validateTaxRate(QString::fromLatin1(good)), std::nullopt) << good;
    }
}

TEST(TaxProfileRules, RateTexts) {
    EXPECT_EQ(taxRateFieldText(8.0), QStringLiteral("8"));
    EXPECT_EQ(taxRateFieldText(8.5), QStringLiteral("8.50"));
    // 16.125 has an exact binary form, so this is a true tie: it must go up to 16.13, where
    // rounding half to even would give 16.12.
    EXPECT_EQ(taxRateFieldText(16.125), QStringLiteral("16.13"));
    // The square has room for one decimal and the detail row for two, so 18.76 reads 18.8% in one
    // and 18.76% in the other.
    EXPECT_EQ(taxRateSquareText(18.76), QStringLiteral("18.8%"));
    EXPECT_EQ(taxRateDetailText(18.76), QStringLiteral("18.76%"));
    EXPECT_EQ(taxRateSquareText(16), QStringLiteral("16%"));
    EXPECT_EQ(taxRateDetailText(16), QStringLiteral("16%"));
}

TEST(TaxProfileRules, PayloadsKeepTheFiscalRate) {
    TaxProfileDraft draft;
    draft.storeId = "MAIN";
    draft.code = QStringLiteral(" vat ");
    draft.name = QStringLiteral(" Standard ");
    draft.rateText = QStringLiteral("16.50");
    // Comparing the dumped text pins the order of the keys as well as their values. The rate text
    // leaves as a number, the code and name are trimmed, and without a fiscal rate its key is
    // absent.
    EXPECT_EQ(taxProfilePayload(draft).dump(),
              R"({"store_id":"MAIN","code":"VAT","name":"Standard","tax_type":"vat","rate":16.5,)"
              R"("is_inclusive":false,"is_default":false,"is_active":true})");
    PosTaxProfile profile;
    profile.id = "t1";
    profile.code = "STD";
    profile.name = "Standard";
    profile.rate = 16.5;
    profile.isActive = true;
    profile.eisTaxRateId = "A";
    const Json makeDefault = taxProfileDefaultPayload(profile, "MAIN");
    EXPECT_EQ(makeDefault["is_default"], true);
    EXPECT_EQ(makeDefault["eis_tax_rate_id"], "A") << "a quick change never clears the fiscal mapping";
    // The toggle sends the opposite of the profile's present state, here active to inactive, and
    // leaves the default flag as it was.
    const Json toggle = taxProfileToggleActivePayload(profile, "MAIN");
    EXPECT_EQ(toggle["is_active"], false);
    EXPECT_EQ(toggle["is_default"], false);
    EXPECT_EQ(toggle["eis_tax_rate_id"], "A");
    // A profile without a mapping must leave the key out altogether; a null would not pass here.
    profile.eisTaxRateId.reset();
    EXPECT_FALSE(taxProfileDefaultPayload(profile, "MAIN").contains("eis_tax_rate_id"));
}

TEST(TaxProfileRules, PageListAndFigures) {
    auto make = [](std::string id, std::string name, std::string code, std::string type, bool active,
                   bool isDefault) {
        PosTaxProfile p;
        p.id = std::move(id);
        p.name = std::move(name);
        p.code = std::move(code);
        p.taxType = std::move(type);
        p.isActive = active;
        p.isDefault = isDefault;
        return p;
    };
    const std::vector<PosTaxProfile> profiles{make("1", "Standard", "STD", "vat", true, false),
                                              make("2", "Old default", "OLD", "gst", false, true),
                                              make("3", "Sales", "SAL", "sales_tax", true, false)};
    // The search text is trimmed and its case ignored, so " VAT " finds the first profile by its
    // tax type. The total and active figures count the whole list, whatever the search leaves
    // visible.
    TaxProfilesView view = taxProfilesView(profiles, QStringLiteral(" VAT "), false);
    ASSERT_EQ(view.visible.size(), 1u);
    EXPECT_EQ(view.visible[0].id, "1");
    EXPECT_EQ(view.total, 3u);
    EXPECT_EQ(view.active, 2u);
    EXPECT_FALSE(view.defaultProfile) << "an inactive default is no default";
    // The stored type is searched as written: "sales tax" with a blank does not match "sales_tax".
    EXPECT_TRUE(taxProfilesView(profiles, QStringLiteral("sales tax"), true).visible.empty());
    EXPECT_EQ(taxProfilesView(profiles, QString(), true).visible.size(), 3u);
    EXPECT_EQ(taxTypeKind("VAT"), TaxTypeKind::vat);
    EXPECT_EQ(taxTypeKind("zero_rated"), TaxTypeKind::custom);
    PosTaxProfile global;
    global.storeId = "";
    EXPECT_TRUE(isGlobalTaxProfile(global));
}

}  // namespace
}  // namespace nelvo
