/*
 * Checks the pure number rules of the quantity stepper with no widget involved: taking a step,
 * showing a value and reading typed text. An optional without a value means there is nothing to
 * report or no number to read, and is kept apart from 0. The last test covers scaleMinor, which
 * multiplies a whole amount by a quantity and rounds back to a whole amount.
 */
#include "features/sale/presentation/controllers/quantity_control_rules.h"
#include "core/money/scale_minor.h"

#include <gtest/gtest.h>

#include <limits>

namespace nelvo {
namespace {

using Rules = QuantityControlRules;

TEST(QuantityControlRules, StepsStayBetweenZeroAndTheLimit) {
    struct Case {
        double value;
        double delta;
        std::optional<double> max;
        // Empty when the step changes nothing: 0.4 - 1 stops at 0 and reports 0.0, but 0 - 1
        // reports no value.
        std::optional<double> reported;
        bool maxReached;
    };
    const Case cases[] = {
        {0.4, -1, std::nullopt, 0.0, false},         // below one step down lands on 0
        {0, -1, std::nullopt, std::nullopt, false},  // nothing below 0
        {5, 1, 5.0, std::nullopt, true},             // refused at the limit
        {4.5, 1, 5.0, 5.0, true},                    // cut to the limit
        {2, 1, std::nullopt, 3.0, false},
        {0, 1, -3.0, std::nullopt, true},  // a negative limit is a limit of 0
        {3, -1, 2.0, 2.0, false},          // above a fallen limit, going down is free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.delta);
        const Rules::Step step = Rules::applyDelta(c.value, c.delta, c.max);
        EXPECT_EQ(step.changedTo, c.reported);
        // The flag does not mean the step was refused: 4.5 + 1 = 5.5 is cut to 5.0, reported as a
        // change, and still sets it.
        EXPECT_EQ(step.maxReached, c.maxReached);
    }
}

TEST(QuantityControlRules, ShownValueIsGroupedTheSameInEveryLanguage) {
    EXPECT_EQ(Rules::formatDisplayValue(1234.5), QStringLiteral("1,234.5"));
    EXPECT_EQ(Rules::formatDisplayValue(1000), QStringLiteral("1,000"));
    EXPECT_EQ(Rules::formatDisplayValue(2.25), QStringLiteral("2.25"));
    EXPECT_EQ(Rules::formatDisplayValue(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(Rules::formatValue(3), QStringLiteral("3"));
    EXPECT_EQ(Rules::formatValue(1234.5), QStringLiteral("1234.5"));
}

TEST(QuantityControlRules, TypedTextKeepsOnlyALeadingDecimalNumber) {
    EXPECT_EQ(Rules::filterTyped(QStringLiteral("12.5.3")), QStringLiteral("12.5"));
    EXPECT_EQ(Rules::filterTyped(QStringLiteral("-4")), QString());
    EXPECT_EQ(Rules::filterTyped(QStringLiteral("1,234.5")), QStringLiteral("1"));
    EXPECT_EQ(Rules::parseTyped(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(Rules::parseTyped(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(Rules::parseTyped(QString()), std::nullopt);
    EXPECT_EQ(Rules::parseTyped(QStringLiteral(".")), std::nullopt);
}

TEST(ScaleMinor, LineAmountsRoundHalvesAwayFromZero) {
    EXPECT_EQ(scaleMinor(333, 2.5), 833);  // 832.5
    EXPECT_EQ(scaleMinor(-333, 2.5), -833);
    EXPECT_EQ(scaleMinor(250, 0), 0);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before any
    // conversion.
    EXPECT_EQ(scaleMinor(100, std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace nelvo
