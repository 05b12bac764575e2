/*
 * Pins down the text rules that printed documents share: choice of language, truth values in
 * payloads, writing direction, money, joined lines and the branding profile behind a sale's
 * footer. The branding tests combine a customisation with the session from sessionWithStore, pass
 * both to resolveSaleBrandingProfile, and check the resulting JSON directly or after
 * saleFooterLines has turned it into lines. The sample levels hold overlapping values, so an
 * expected text also tells which level supplied it.
 */
#include "services/print_text_helpers.h"
#include "services/sale_branding_profile.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(PrintTextHelpers, LanguageCodesNormaliseByTheirFirstTwoLetters) {
    // The code is not trimmed: " fr" starts with a space and so falls back to English, as do
    // unknown and too short codes.
    const std::vector<std::pair<QString, QString>> cases{
        {"ar", "ar"}, {"AR-eg", "ar"}, {"pt-BR", "pt"}, {"fr_CA", "fr"}, {"ny", "ny"},
        {"zh", "en"}, {"", "en"},      {" fr", "en"},   {"e", "en"},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(normalizeServiceLanguageCode(code), expected) << code.toStdString();
    }
    // The texts are filled by position, so their order matters: Arabic, English, French, ny,
    // Portuguese.
    const ServiceTexts texts{"A", "E", "F", "N", "P"};
    EXPECT_EQ(serviceText("pt-BR", texts), "P");
    EXPECT_EQ(serviceText("ny", texts), "N");
    EXPECT_EQ(serviceText("zh", texts), "E");
}

TEST(PrintTextHelpers, PayloadBoolIsFalseOnlyForTheThreeFalseWords) {
    // Words match after trimming and in any case. Null and unknown words count as true, so a
    // setting that is absent leaves its feature on.
    const std::vector<std::pair<Json, bool>> cases{
        {Json(false), false}, {Json(true), true}, {Json(" No "), false}, {Json("FALSE"), false},
        {Json(0), false},     {Json(1), true},    {Json(), true},        {Json("maybe"), true},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(servicePayloadBool(value), expected) << value.dump();
    }
}

TEST(PrintTextHelpers, RightToLeftWhenArabicComesBeforeAnyLatinLetter) {
    // Digits and spaces decide nothing; the first letter does. É has to count as Latin, so a check
    // for A to Z alone would fail here.
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("محمد"), true},
        {QStringLiteral("123 محمد 45"), true},
        {QStringLiteral("محمد Ali"), true},
        {QStringLiteral("Ali محمد"), false},
        {QStringLiteral("Élodie محمد"), false},
        {QStringLiteral("12345"), false},
        {QString(), false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(serviceUsesRtlDirection(text), expected) << text.toStdString();
    }
}

TEST(PrintTextHelpers, MoneyHasTwoDecimalsWithoutGrouping) {
    EXPECT_EQ(formatServiceMoney("MWK", 123450), "MWK 1234.50");
    // The whole part of -5 hundredths is 0, which carries no sign, so the minus has to be kept
    // separately.
    EXPECT_EQ(formatServiceMoney("USD", -5), "USD -0.05");
}

TEST(PrintTextHelpers, JoinAndAppendSkipBlanksAndRepeats) {
    EXPECT_EQ(serviceJoinNonEmpty({QString(" 1 "), std::nullopt, QString("  "), QString("b")}, "   "),
              QString("1   b"));
    // When no part is left the result is nullopt, not an empty string.
    EXPECT_EQ(serviceJoinNonEmpty({QString(" "), std::nullopt}, "|"), std::nullopt);
    QStringList lines;
    appendServiceLine(lines, QString("Thanks"));
    // Repeats are compared after trimming, so this adds nothing.
    appendServiceLine(lines, QString("  Thanks "));
    appendServiceLine(lines, QString(" "));
    EXPECT_EQ(lines, QStringList{"Thanks"});
}

TEST(PrintTextHelpers, ShippingContactTakesTheCustomerDetailsBesideItsAddress) {
    PosCustomer customer;
    customer.name = "Ada";
    customer.phone = "0999";
    customer.email = " ada@example.com ";
    // `billing` is a plain string here: it must lead to a missing address, not to an exception.
    customer.metadata = JsonObject(Json{{"shipping", {{"address", " Plot 4 "}}}, {"billing", "not a map"}});
    const ServiceContact shipping = serviceCustomerContact(customer, "shipping");
    EXPECT_EQ(servicePartyLines(shipping), (QStringList{"Ada", "0999", "ada@example.com", "Plot 4"}));
    const ServiceContact billing = serviceCustomerContact(customer, "billing");
    EXPECT_EQ(billing.address, std::nullopt);
    EXPECT_FALSE(servicePartyEquals(billing, shipping));
    EXPECT_TRUE(serviceCustomerContact(std::nullopt, "billing").isEmpty());
}

// Store and branch both carry a tax number, T-9 and B-TIN, while only the store has a VAT number
// and only the branch a footer. The caller supplies the store's branding.
AppSession sessionWithStore(Json storeBranding, std::optional<std::string> displayName = "Store Display") {
    AppSession session;
    WorkspaceContextSnapshot store;
    store.id = "s1";
    store.name = "Store Name";
    store.displayName = std::move(displayName);
    store.branding = std::move(storeBranding);
    store.taxSettings = Json{{"tax_number", "T-9"}, {"vat_number", "V-1"}};
    session.store = store;
    WorkspaceContextSnapshot branch;
    branch.id = "b1";
    branch.name = " Main branch ";
    branch.metadata = Json{{"branding", {{"footer_text", "Branch footer"}}}, {"tin", "B-TIN"}};
    session.branch = branch;
    return session;
}

TEST(SaleBrandingProfile, CustomisationFirstThenBranchThenStore) {
    StoreDocumentCustomization custom;
    custom.storeDisplayName = "Custom Name";
    custom.phone = "111";
    const Json profile = resolveSaleBrandingProfile(
        custom, sessionWithStore({{"contact", {{"phone", "222"}, {"email", "s@x"}}}}));
    EXPECT_EQ(profile["store_name"], "Custom Name");
    // The spaces stay: the branch name is passed on untrimmed.
    EXPECT_EQ(profile["branch_name"], " Main branch ");
    EXPECT_EQ(profile["phone"], "111");
    EXPECT_EQ(profile["email"], "s@x");
    EXPECT_EQ(profile["footer_text"], "Branch footer");
    // The two halves come from different levels: the branch's TIN beats the store's T-9, and the
    // VAT number falls back to the store.
    EXPECT_EQ(profile["tax_identity_line"], "TIN: B-TIN | VAT: V-1");
    // No support line is set, so the email fills it, ahead of the phone.
    EXPECT_EQ(profile["support_line"], "s@x");
    EXPECT_EQ(profile["show_powered_by"], true);
    // Store name, branch name, the ten texts listed in the next test and the powered-by switch
    // make 13; texts without a value keep their key as null.
    EXPECT_EQ(profile.size(), 13u);
}

TEST(SaleBrandingProfile, BrandingOffKeepsOnlyTheStoresOwnName) {
    StoreDocumentCustomization custom;
    custom.useStoreBranding = false;
    custom.storeDisplayName = "Custom Name";
    custom.logoUrl = "https://x/logo.png";
    const Json profile = resolveSaleBrandingProfile(custom, sessionWithStore({{"logo", "https://y"}}));
    // The customised name is ignored as well, and the display name goes before the plain store
    // name.
    EXPECT_EQ(profile["store_name"], "Store Display");
    for (const char* key : {"logo_url", "header_tagline", "address", "phone", "email", "website",
                            "tax_identity_line", "footer_text", "marketing_line", "support_line"}) {
        EXPECT_TRUE(profile[key].is_null()) << key;
    }
}

TEST(SaleBrandingProfile, WithoutSessionTheNameFallsBackToNelvo) {
    const Json profile = resolveSaleBrandingProfile({}, std::nullopt);
    EXPECT_EQ(profile["store_name"], "Nelvo");
    EXPECT_TRUE(profile["branch_name"].is_null());
}

TEST(SaleFooterLines, PoweredByLineTakesTheMarketingPlaceOrComesLast) {
    StoreDocumentCustomization custom;
    custom.footerText = "Thanks";
    // Equal to the footer once trimmed, so it is dropped as a repeat and the powered-by line comes
    // second.
    custom.supportLine = " Thanks ";
    EXPECT_EQ(saleFooterLines(resolveSaleBrandingProfile(custom, std::nullopt), "fr"),
              (QStringList{"Thanks", "Propulse par Nelvo OS"}));
    custom.marketingLine = "Buy more";
    EXPECT_EQ(saleFooterLines(resolveSaleBrandingProfile(custom, std::nullopt), "en"),
              (QStringList{"Thanks", "Buy more", "Powered by Nelvo OS"}));
    // The store's own branding turns the line off with a "No" in any case.
    const Json off = resolveSaleBrandingProfile(custom, sessionWithStore({{"show_powered_by", " No "}}));
    EXPECT_EQ(saleFooterLines(off, "en"), (QStringList{"Thanks", "Buy more"}));
}

TEST(DocTypeTitle, OnlyTheInvoiceDependsOnTheFormat) {
    EXPECT_EQ(docTypeTitle("sale", "fr", SalePrintFormat::a4), "Recu de vente");
    EXPECT_EQ(docTypeTitle("invoice", "fr", SalePrintFormat::a4), "Facture de vente");
    EXPECT_EQ(docTypeTitle("invoice", "fr", SalePrintFormat::thermal), "Facture");
    EXPECT_EQ(docTypeTitle("Invoice", "en", SalePrintFormat::a4), "Sales Receipt");
    EXPECT_EQ(docTypeTitle("quotation", "pt-BR", SalePrintFormat::thermal), "Cotacao");
}

}  // namespace
}  // namespace nelvo
