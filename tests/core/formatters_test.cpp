#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "local_time_zone.h"

#include <gtest/gtest.h>

#include <limits>

namespace nelvo {
namespace {

// ICU puts no-break spaces where the locale's patterns have them; compare them as blanks.
std::string plain(const QString& text) {
    QString out = text;
    out.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    return out.toStdString();
}

FormatContext in(const char* language, std::optional<NelvoStoreScope> scope = std::nullopt) {
    return FormatContext{NelvoLocale::parse(language), std::move(scope)};
}

class FormattersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::pinLocalTimeZone(); }
};

TEST_F(FormattersTest, MoneyUsesTheCodeAsSymbolAndTheCurrencyDigits) {
    struct Case {
        FormatContext context;
        double amount;
        MoneyFormatOptions options;
        const char* text;
    };
    const Case cases[] = {
        {in("en"), 1234.5, {}, "USD 1,234.50"},
        {in("ny"), 1234.5, {}, "USD 1,234.50"},
        {in("en"), 12500, {.currencyCode = "MWK"}, "MWK 12,500"},
        {in("en", NelvoStoreScope{"MWK", "MW"}), 12500, {}, "MWK 12,500"},
        {in("en", NelvoStoreScope{"MWK", "MW"}), 12.5, {.currencyCode = "EUR"}, "EUR 12.50"},
        {in("en"), 12.5, {.currencyCode = "mwk"}, "mwk 13"},
        {in("en"), 1.5, {.currencyCode = "USD", .decimalDigits = 0}, "USD 2"},
        {in("en"), -2.5, {.currencyCode = "JPY"}, "-JPY 3"},
        {in("en"), 0.125, {}, "USD 0.13"},
        {in("en"), 7, {.currencyCode = "BTC2"}, "BTC2 7.00"},
        {in("en"), 7, {.currencyCode = "ISK"}, "ISK 7.00"},
        {in("fr"), 1234.5, {.currencyCode = "EUR"}, "1 234,50 EUR"},
        // One blank between code and number, whatever blank the pattern adds.
        {in("pt"), 1234.5, {}, "USD 1.234,50"},
        {in("pt"), 2912.5, {.currencyCode = "MWK", .decimalDigits = 2}, "MWK 2.912,50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain(formatMoney(c.context, c.amount, c.options)), c.text) << c.text;
    }
    // Not a number or unbounded digits: text, no crash.
    EXPECT_FALSE(formatMoney(in("en"), std::numeric_limits<double>::quiet_NaN()).isEmpty());
    EXPECT_EQ(plain(formatMoney(in("en"), 1, {.decimalDigits = -3})), "USD 1");
    EXPECT_EQ(plain(formatMoney(in("en"), 1, {.currencyCode = ""})), "1.00");
}

TEST_F(FormattersTest, QuantityAndCompactNumbers) {
    struct Case {
        const char* language;
        double quantity;
        const char* text;
    };
    const Case quantities[] = {
        {"en", 3, "3"},   {"en", 2.5, "2.5"},    {"en", 1234.567, "1,234.57"}, {"en", 0.125, "0.13"},
        {"en", -2, "-2"}, {"ny", 1234, "1,234"}, {"fr", 1234.5, "1 234,5"},    {"en", 1e6, "1,000,000"}};
    for (const Case& c : quantities) {
        EXPECT_EQ(plain(formatQuantity(in(c.language), c.quantity)), c.text) << c.quantity;
    }
    const Case compact[] = {{"en", 999, "999"},
                            {"en", 1250, "1.3K"},
                            {"en", 1234567, "1.2M"},
                            {"ny", 15000, "15K"},
                            {"fr", 1250, "1,3 k"}};
    for (const Case& c : compact) {
        EXPECT_EQ(plain(formatCompactNumber(in(c.language), c.quantity)), c.text) << c.quantity;
    }
}

TEST_F(FormattersTest, DateTimesAreShownAsTheyReadWithoutConversion) {
    const DateTime utc = *DateTime::tryParse("2025-03-01T09:05:00Z");
    const DateTime local = *DateTime::tryParse("2025-03-01T23:30:59.999");
    EXPECT_EQ(plain(formatDateTime(in("en"), utc)), "Mar 1, 2025 09:05");
    EXPECT_EQ(plain(formatDateTime(in("en"), local)), "Mar 1, 2025 23:30");
    EXPECT_EQ(plain(formatDateTime(in("ny"), utc, false)), "Mar 1, 2025");
    EXPECT_EQ(plain(formatDateTime(in("fr"), utc)), "1 mars 2025 09:05");
    EXPECT_EQ(plain(formatDateTime(in("pt"), utc, false)), "1 de mar. de 2025");
    EXPECT_EQ(formatDateTime(in("en"), std::nullopt), "-");
    EXPECT_EQ(formatDateTime(in("en"), std::nullopt, false), "-");
    EXPECT_FALSE(formatDateTime(in("ar"), utc).isEmpty());
}

TEST_F(FormattersTest, AServiceTimeIsShownOnTheShopsClock) {
    const DateTime utc = *DateTime::tryParse("2026-12-29T01:38:00Z");
    const DateTime local = *DateTime::tryParse("2026-12-29T01:38:00");
    const auto shop = [](std::optional<std::string> zone) {
        return in("en", NelvoStoreScope{.currencyCode = "MWK", .timeZone = std::move(zone)});
    };
    struct Case {
        const char* name;
        FormatContext format;
        DateTime value;
        const char* shown;
    };
    const Case cases[] = {
        {"a central African shop", shop("Africa/Blantyre"), utc, "Dec 29, 2026 03:38"},
        {"a shop west of UTC, the day before", shop("America/Sao_Paulo"), utc, "Dec 28, 2026 22:38"},
        {"a shop without a zone: as it reads", shop(std::nullopt), utc, "Dec 29, 2026 01:38"},
        {"a blank zone: as it reads", shop("  "), utc, "Dec 29, 2026 01:38"},
        {"a zone the zone data does not know", shop("Mars/Olympus"), utc, "Dec 29, 2026 01:38"},
        {"no store at all", in("en"), utc, "Dec 29, 2026 01:38"},
        {"a local time is the device's own", shop("Africa/Blantyre"), local, "Dec 29, 2026 01:38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain(formatDateTime(c.format, c.value)), c.shown) << c.name;
    }
    // Two shops side by side in one process, each on its own clock, whatever was formatted before.
    const FormatContext blantyre = shop("Africa/Blantyre");
    const FormatContext saoPaulo = shop("America/Sao_Paulo");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain(formatHourMinute(blantyre, utc)), "03:38");
        EXPECT_EQ(plain(formatHourMinute(saoPaulo, utc)), "22:38");
        EXPECT_EQ(plain(formatCompactDate(blantyre, utc)), "12/29/2026");
        EXPECT_EQ(plain(formatCompactDate(saoPaulo, utc)), "12/28/2026");
        EXPECT_EQ(plain(formatDateTimeWithSeconds(saoPaulo, utc)), "Dec 28, 2026 22:38:00");
    }
}

// Arabic screens show the catalogue's counts in plain digits; formatted money, quantities and dates
// beside them use the same digits, never a second kind.
TEST_F(FormattersTest, ArabicFormatsUseThePlainDigitsOfTheCatalogue) {
    const DateTime utc = *DateTime::tryParse("2025-03-01T09:05:00Z");
    const FormatContext arabic = in("ar");
    struct Case {
        const char* name;
        QString text;
        const char* digits;
    };
    for (const Case& c : {
             Case{"money", formatMoney(arabic, 0, {.currencyCode = "MWK"}), "0"},
             Case{"money with grouping", formatMoney(arabic, 12500, {.currencyCode = "MWK"}), "12500"},
             Case{"quantity", formatQuantity(arabic, 1234.5), "12345"},
             Case{"compact number", formatCompactNumber(arabic, 1250), "1"},
             Case{"date and time", formatDateTime(arabic, utc), "2025"},
         }) {
        SCOPED_TRACE(c.name);
        QString digits;
        for (const QChar ch : c.text) {
            EXPECT_FALSE((ch >= QChar(0x0660) && ch <= QChar(0x0669)) ||
                         (ch >= QChar(0x06F0) && ch <= QChar(0x06F9)))
                << c.text.toStdString();
            if (ch >= u'0' && ch <= u'9') {
                digits += ch;
            }
        }
        EXPECT_TRUE(digits.contains(QLatin1String(c.digits))) << c.text.toStdString();
    }
}

TEST_F(FormattersTest, StoreScopeNotifiesOnCurrencyOrCountryChange) {
    const NelvoStoreScope scope{"MWK", "MW"};
    EXPECT_FALSE(scope.updateShouldNotify(NelvoStoreScope{"MWK", "MW"}));
    EXPECT_TRUE(scope.updateShouldNotify(NelvoStoreScope{"USD", "MW"}));
    EXPECT_TRUE(scope.updateShouldNotify(NelvoStoreScope{"MWK", std::nullopt}));
    EXPECT_EQ(NelvoStoreScope::maybeOf(in("en")), nullptr);
    EXPECT_EQ(NelvoStoreScope::maybeOf(in("en", scope))->currencyCode, "MWK");
    EXPECT_EQ(nelvoFormattingLocale(in("ny")), "en");
}

}  // namespace
}  // namespace nelvo
