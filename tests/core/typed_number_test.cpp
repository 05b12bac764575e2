/*
 * Checks how typed text is read as a number under the decimal and grouping marks of each language.
 * marksOf turns a language code into the NumberSeparators that the reading and editing functions
 * take. A reading gives plain text with a point and no grouping, or nothing when the text is no
 * number in that language.
 */
#include "core/format/typed_number.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

NumberSeparators marksOf(const char* language) {
    return NumberSeparators::of(FormatContext{.locale = NelvoLocale{language}});
}

TEST(NumberSeparatorsTest, AreTheMarksTheFormattersWriteInEachLanguage) {
    EXPECT_EQ(marksOf("en"), NumberSeparators::latin());
    EXPECT_EQ(marksOf("ny"), NumberSeparators::latin()) << "Chichewa formats as English";
    EXPECT_EQ(marksOf("ar"), NumberSeparators::latin()) << "Arabic screens write plain digits";
    EXPECT_EQ(marksOf("pt"), (NumberSeparators{".", ","}));
    const NumberSeparators fr = marksOf("fr");
    EXPECT_EQ(fr.decimal, ",");
    // Any single space character passes, so the test does not depend on which one the French
    // formatter uses.
    EXPECT_TRUE(fr.group.size() == 1 && fr.group[0].isSpace()) << fr.group.toStdString();
}

TEST(TypedNumberTest, ReadsTheSameKeysAsTheLanguageMeansThem) {
    // The order must match the columns of the table, since both are walked by the same index.
    const char* languages[] = {"en", "fr", "pt", "ar", "ny"};
    // In Portuguese "1.234" is a grouped 1234, but two digits after the point cannot be a group,
    // so "18.99" keeps its point as the decimal mark. The comma gets no such leeway in English,
    // where "18,99" is refused.
    const struct {
        QString typed;
        // Expected plain form per language, in the order above; empty: not a number.
        QString en, fr, pt, ar, ny;
    } cases[] = {
        {"18,99", "", "18.99", "18.99", "", ""},
        {"1.234,50", "", "", "1234.50", "", ""},
        {"1,234.50", "1234.50", "", "", "1234.50", "1234.50"},
        {"1 234,50", "", "1234.50", "1234.50", "", ""},
        {QStringLiteral("1\u202F234,50"), "", "1234.50", "1234.50", "", ""},
        {"-5", "-5", "-5", "-5", "-5", "-5"},
        {"12abc", "", "", "", "", ""},
        {"5-", "", "", "", "", ""},
        {"--5", "", "", "", "", ""},
        {"18.99", "18.99", "18.99", "18.99", "18.99", "18.99"},
        {"1.234", "1.234", "1.234", "1234", "1.234", "1.234"},
        {"12,34,567", "", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString expected[] = {c.en, c.fr, c.pt, c.ar, c.ny};
        for (int i = 0; i < 5; ++i) {
            const std::optional<QString> read = readTypedNumber(c.typed, marksOf(languages[i]));
            // A refused text becomes an empty one here, which is how the table writes a refusal.
            EXPECT_EQ(read.value_or(QString()), expected[i])
                << c.typed.toStdString() << " in " << languages[i];
        }
    }
}

TEST(TypedNumberTest, MoneyAndTheEditingForm) {
    const NumberSeparators pt = marksOf("pt");
    const std::optional<MoneyMinor> price = readTypedMoney("18,99", pt);
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(price->amountMinor(), 1899);
    EXPECT_FALSE(readTypedMoney("18,99", NumberSeparators::latin()).has_value())
        << "a grouping comma before two digits is no amount, not 1899";
    // The editing form changes only the decimal mark and adds no grouping; text that is no number
    // comes back unchanged.
    EXPECT_EQ(typedNumberText("-1234.5", pt), "-1234,5");
    EXPECT_EQ(typedNumberText("abc", pt), "abc");
    EXPECT_EQ(readTypedNumber(typedNumberText("1234.5", pt), pt), "1234.5") << "the editing form reads back";
    // Trailing zeros do not count as decimals.
    EXPECT_EQ(plainNumberDecimals("18.990"), 2);
    EXPECT_EQ(plainNumberDecimals("12.0"), 0);
    EXPECT_EQ(plainNumberDecimals("7"), 0);
}

}  // namespace
}  // namespace nelvo
