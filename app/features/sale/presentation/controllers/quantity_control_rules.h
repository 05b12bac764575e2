#pragma once

#include <QString>

#include <optional>

namespace nelvo {

// What the sale screen's quantity stepper does with a value, apart from drawing it. The step is
// always 1 and the lower bound always 0; a limit of none means no upper bound.
struct QuantityControlRules {
    // The limit cut to 0 and above.
    static std::optional<double> maximumValue(std::optional<double> max);
    static bool canIncrease(double value, std::optional<double> max);

    struct Normalized {
        double value = 0;
        // The value was above the limit and became the limit.
        bool cutToMaximum = false;
    };
    static Normalized normalizeForCommit(double value, std::optional<double> max);

    struct Step {
        // The value to report; none when nothing changes.
        std::optional<double> changedTo{};
        // An increase was refused at the limit or the result was cut to it.
        bool maxReached = false;
    };
    static Step applyDelta(double value, double delta, std::optional<double> max);

    // Grouped, at most two decimals, with English (United States) symbols in every language, so a
    // cashier reads the same figure on every till: 1234.5 -> "1,234.5".
    static QString formatDisplayValue(double value);
    // The text put into the field for typing: "3", "2.5"; no grouping.
    static QString formatValue(double value);
    // The leading run of digits with at most one decimal point; everything else is dropped.
    static QString filterTyped(const QString& typed);
    // None for an empty text or a lone point.
    static std::optional<double> parseTyped(const QString& text);
};

}  // namespace nelvo
