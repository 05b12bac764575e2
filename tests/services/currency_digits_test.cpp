#include "core/format/charged_money.h"
#include "core/format/typed_number.h"
#include "core/money/currency_tables.h"
#include "design_system/controls/number_field_rules.h"
#include "services/print_text_helpers.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// A shop of each kind of currency: one sold in whole units, and two with two decimals (amounts are
// kept in hundredths system-wide, so a three-decimal currency is entered and shown with two). A
// price goes in, is kept, charged, shown and printed with the same digits, and a finer one is
// refused where it is typed.
TEST(CurrencyDigits, AnAmountIsTypedStoredPricedShownAndPrintedInTheSameDigits) {
    struct Case {
        const char* code;
        const char* typed;
        const char* tooFine;
        std::int64_t storedMinor;
        const char* shown;
        const char* printed;
    };
    const Case cases[] = {
        {"UGX", "1500", "1500.5", 150000, "UGX 1,500", "UGX 1500"},
        {"ZAR", "18.99", "18.999", 1899, "ZAR 18.99", "ZAR 18.99"},
        {"KWD", "18.99", "18.999", 1899, "KWD 18.99", "KWD 18.99"},
    };
    const DesignSystemTexts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const FormatContext shop{.locale = NelvoLocale("en"),
                                 .storeScope = NelvoStoreScope{.currencyCode = c.code}};
        NumberFieldRules rules;
        rules.decimalPlaces = chargedAmountDecimalDigits(shop);
        EXPECT_EQ(validateNumberField(QString::fromLatin1(c.typed), rules, texts), std::nullopt);
        EXPECT_EQ(validateNumberField(QString::fromLatin1(c.tooFine), rules, texts),
                  texts.decimalPlacesText(rules.decimalPlaces));

        const std::optional<MoneyMinor> stored =
            readTypedMoney(QString::fromLatin1(c.typed), NumberSeparators::latin());
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->amountMinor(), c.storedMinor);
        EXPECT_EQ(c.storedMinor % saleMinorStep(c.code), 0) << "charged as it stands, never rounded";
        EXPECT_EQ(formatSaleMinor(shop, c.storedMinor), QString::fromLatin1(c.shown));
        EXPECT_EQ(formatServiceMoney(QString::fromLatin1(c.code), c.storedMinor),
                  QString::fromLatin1(c.printed));
    }
}

}  // namespace
}  // namespace nelvo
