/*
 * Exercises the text rules of a number field without a widget: formatting for display, parsing,
 * validating, and filtering what is typed. Two notations are in play: the plain one, with a dot
 * and no grouping, which parsing and validation read, and the shown one, which depends on the
 * separators of the locale. Filtering keeps typed text in the shown notation, and the raw text
 * function turns it back into the plain one.
 */
#include "design_system/controls/number_field_rules.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

TEST(NumberFieldRulesTest, DisplayFormGroupsAndRoundsToTheDecimalPlaces) {
    const struct {
        QString plain;
        // An upper limit, not a fixed count: "1.10" with 4 places is shown as "1.1", without
        // padding.
        int places;
        QString shown;
    } cases[] = {
        {"1234.5", 2, "1,234.5"},
        {"1234", 2, "1,234"},
        {"1234.56", 0, "1,235"},
        {"   ", 2, ""},
        {"abc", 2, "abc"},
        {"-", 2, "-"},
        {"-1234.5", 2, "-1,234.5"},
        {"0.125", 2, "0.13"},
        {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},
        {"1234567.891", 3, "1,234,567.891"},
        {"1.10", 4, "1.1"},
        {"-0.001", 2, "0"},
        {" 12 ", 2, "12"},
    };
    for (const auto& c : cases) {
        // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A value that rounds to
        // nothing loses its sign, as -0.001 does, and text that is no number comes back as it was.
        EXPECT_EQ(formatNumberForDisplay(c.plain, c.places, NumberSeparators::latin()), c.shown)
            << c.plain.toStdString() << " with " << c.places;
    }
    // The grouping mark comes first, then the decimal mark. The input keeps its dot whatever the
    // separators are.
    const NumberSeparators pt{".", ","};
    EXPECT_EQ(formatNumberForDisplay("1234.5", 2, pt), "1.234,5");
}

TEST(NumberFieldRulesTest, ParsesOnlyPlainNumbers) {
    EXPECT_EQ(parsePlainNumber("12.5"), 12.5);
    EXPECT_EQ(parsePlainNumber("-3"), -3);
    EXPECT_EQ(parsePlainNumber(".5"), 0.5);
    EXPECT_EQ(parsePlainNumber("5."), 5.0);
    EXPECT_EQ(parsePlainNumber(" 7 "), 7.0);
    // Words that stand for special floating-point values are refused like other text, and so is
    // 1e999, which is beyond the range of a double.
    for (const char* bad : {"", "-", ".", "1,2", "abc", "1.2.3", "nan", "inf", "--1", "1e999"}) {
        EXPECT_FALSE(parsePlainNumber(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

TEST(NumberFieldRulesTest, ValidatorsRunInOrderWithTheCatalogueTexts) {
    DesignSystemTexts texts;
    NumberFieldRules rules;
    rules.required = true;
    rules.minValue = 1;
    rules.maxValue = 100;
    int extraCalls = 0;
    std::optional<QString> extraSaw;
    // Returns a message to refuse the text and nullopt to accept it; the counter and the copy of
    // the text show whether it ran and what it was given.
    rules.validator = [&](const std::optional<QString>& text) -> std::optional<QString> {
        ++extraCalls;
        extraSaw = text;
        return text == QStringLiteral("13") ? std::optional<QString>("unlucky") : std::nullopt;
    };
    // The order is required, number, minimum, maximum, then the extra check, and the first failure
    // decides the message. Blank text counts as missing, not as a bad number.
    EXPECT_EQ(validateNumberField("", rules, texts), texts.validatorRequired);
    EXPECT_EQ(validateNumberField("   ", rules, texts), texts.validatorRequired);
    EXPECT_EQ(validateNumberField("-", rules, texts), texts.validatorNumber);
    EXPECT_EQ(validateNumberField("0.5", rules, texts), QStringLiteral("Minimum value is 1.0"));
    EXPECT_EQ(validateNumberField("100.01", rules, texts), QStringLiteral("Maximum value is 100.0"));
    EXPECT_EQ(extraCalls, 0) << "the extra check runs only after the built-in ones pass";
    // The extra check gets the trimmed text, so " 13 " matches "13".
    EXPECT_EQ(validateNumberField(" 13 ", rules, texts), QStringLiteral("unlucky"));
    EXPECT_EQ(extraSaw, QStringLiteral("13"));
    EXPECT_EQ(validateNumberField("50", rules, texts), std::nullopt);
    EXPECT_EQ(validateNumberField("18.999", rules, texts), texts.decimalPlacesText(2))
        << "more decimals than the field keeps would be stored and shown differently";
    EXPECT_EQ(validateNumberField("18.990", rules, texts), std::nullopt) << "trailing zeros are no decimals";
    rules.decimalPlaces = 0;
    EXPECT_EQ(validateNumberField("19.5", rules, texts), texts.decimalPlacesText(0));
    EXPECT_EQ(validateNumberField("19.0", rules, texts), std::nullopt);
    rules.decimalPlaces = 2;

    rules.required = false;
    // With nothing required, empty text skips the number and range checks but still reaches the
    // extra one. Earlier calls left a value in extraSaw, so finding none there proves this call.
    EXPECT_EQ(validateNumberField("", rules, texts), std::nullopt);
    EXPECT_EQ(extraSaw, std::nullopt) << "an empty text reaches the extra check as none";
}

TEST(NumberFieldRulesTest, InputFilterLabelAndKeyboard) {
    int caret = 4;
    const NumberSeparators latin = NumberSeparators::latin();
    const NumberSeparators pt{".", ","};
    // The caret stood after "1a2."; one of those four characters is dropped, so it moves to 3 and
    // stays behind the dot.
    EXPECT_EQ(filterNumberInput("1a2.3", 2, latin, &caret), "12.3");
    EXPECT_EQ(caret, 3);
    EXPECT_EQ(filterNumberInput("12.5", 0, latin), "125") << "no decimals: the dot is refused";
    EXPECT_EQ(filterNumberInput("-1,2 3", 2, latin), "-1,23") << "the grouping mark stays for the reading";
    EXPECT_EQ(filterNumberInput("18,99", 2, pt), "18,99") << "the decimal comma is typed";
    EXPECT_EQ(filterNumberInput("1.234,5", 0, pt), "1.2345") << "no decimals: only the grouping mark";
    EXPECT_EQ(numberFieldRawText(" 1,234 .5 ", latin), "1234.5");
    EXPECT_EQ(numberFieldRawText("18,99", pt), "18.99");
    // Dropping the comma as a grouping mark would turn 18,99 into 1899, a hundred times too much.
    // In "1,234" three digits follow it, so there it is removed.
    EXPECT_EQ(numberFieldRawText("18,99", latin), "18,99") << "kept as typed, so the check refuses it";
    EXPECT_EQ(numberFieldLabel("Amount", true), "Amount *");
    EXPECT_EQ(numberFieldLabel("", true), "*");
    EXPECT_EQ(numberFieldLabel("Amount", false), "Amount");
    // Digits alone will do only when there are neither decimals nor a negative minimum.
    EXPECT_TRUE(numberFieldInputHints(0, std::nullopt) & Qt::ImhDigitsOnly);
    EXPECT_TRUE(numberFieldInputHints(0, -5.0) & Qt::ImhFormattedNumbersOnly)
        << "a negative minimum asks for a sign";
    EXPECT_TRUE(numberFieldInputHints(2, std::nullopt) & Qt::ImhFormattedNumbersOnly);
}

}  // namespace
}  // namespace nelvo
