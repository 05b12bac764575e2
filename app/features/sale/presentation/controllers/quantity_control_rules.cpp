/*
 * Keeps a quantity between 0 and an optional limit, and turns quantities into text and back. A
 * step runs through applyDelta, which ends in normalizeForCommit, so stepped and committed values
 * obey the same bounds. filterTyped and parseTyped look only at the shape of the text and apply no
 * limit.
 */
#include "features/sale/presentation/controllers/quantity_control_rules.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace nelvo {

std::optional<double> QuantityControlRules::maximumValue(std::optional<double> max) {
    if (!max) {
        return std::nullopt;
    }
    return std::max(0.0, *max);
}

bool QuantityControlRules::canIncrease(double value, std::optional<double> max) {
    const std::optional<double> limit = maximumValue(max);
    return !limit || value < *limit;
}

QuantityControlRules::Normalized QuantityControlRules::normalizeForCommit(double value,
                                                                          std::optional<double> max) {
    // The negated test also catches NaN, which becomes 0 like a negative value and does not count
    // as cut to the limit.
    if (!(value > 0)) {
        return {0, false};
    }
    const std::optional<double> limit = maximumValue(max);
    if (limit && value > *limit) {
        return {*limit, true};
    }
    return {value, false};
}

QuantityControlRules::Step QuantityControlRules::applyDelta(double value, double delta,
                                                            std::optional<double> max) {
    // Refusing here leaves a value already above the limit alone: 5 with a limit of 3 stays 5 on
    // an increase, while a decrease gives 4, which is cut to 3 with maxReached set.
    if (delta > 0 && !canIncrease(value, max)) {
        return {std::nullopt, true};
    }
    const Normalized next = normalizeForCommit(value + delta, max);
    Step step;
    step.maxReached = next.cutToMaximum;
    if (next.value != value) {
        step.changedTo = next.value;
    }
    return step;
}

QString QuantityControlRules::formatDisplayValue(double value) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    if (value == std::floor(value)) {
        return english.toString(value, 'f', 0);
    }
    QString text = english.toString(value, 'f', 2);
    // Two decimals are present here, so the point ends the loop before whole digits are lost:
    // 99.999 becomes "100.00", then "100.", then "100".
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

QString QuantityControlRules::formatValue(double value) {
    // The size test keeps the cast within the range of long long and keeps infinity out of it.
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return QString::number(static_cast<long long>(value));
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString QuantityControlRules::filterTyped(const QString& typed) {
    static const QRegularExpression leading(QStringLiteral("^[0-9]*\\.?[0-9]*"));
    return leading.match(typed).captured(0);
}

std::optional<double> QuantityControlRules::parseTyped(const QString& text) {
    const QString trimmed = text.trimmed();
    // "5." and ".5" both count as numbers; a sign or an exponent does not.
    static const QRegularExpression number(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!number.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return trimmed.toDouble();
}

}  // namespace nelvo
