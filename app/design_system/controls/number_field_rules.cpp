/*
 * Carries the text of a number field between its typed, plain and displayed forms, and checks it.
 * filterNumberInput drops characters a number cannot hold, numberFieldRawText reads the rest into
 * the plain form, and that plain form is what validateNumberField checks and
 * formatNumberForDisplay groups again. The marks come in as one NumberSeparators argument, which
 * numberMarksOf can supply; reading and showing must use the same marks, or a "." could change its
 * meaning. The functions keep no state between calls.
 */
#include "design_system/controls/number_field_rules.h"

#include "core/format/typed_number.h"
#include "core/locale/nelvo_locale.h"
#include "core/text/numeric_text.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <cmath>

namespace nelvo {

std::optional<double> parsePlainNumber(const QString& text) {
    return parseFiniteNumericText(text.toStdString());
}

QString formatNumberForDisplay(const QString& plainText, int decimalPlaces,
                               const NumberSeparators& separators) {
    const QString trimmed = plainText.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const std::optional<double> value = parsePlainNumber(trimmed);
    if (!value) {
        return plainText;
    }
    // A negative count of places is taken as 0, here and in validateNumberField, so both agree on
    // the rounding. The sign is left off until the end, so that groupDigits gets digits only.
    const int places = qMax(0, decimalPlaces);
    // QString::number rounds ties away from zero.
    QString fixed = QString::number(std::fabs(*value), 'f', places);
    QString whole = fixed;
    QString fraction;
    if (const qsizetype dot = fixed.indexOf(QLatin1Char('.')); dot >= 0) {
        whole = fixed.left(dot);
        fraction = fixed.mid(dot + 1);
        // With 2 places "1234.50" leaves the fraction "5" and shows "1,234.5"; "7.00" leaves none,
        // so the decimal mark goes too.
        while (fraction.endsWith(QLatin1Char('0'))) {
            fraction.chop(1);
        }
    }
    QString out = groupDigits(whole, separators.group);
    if (!fraction.isEmpty()) {
        out += separators.decimal + fraction;
    }
    // Judged on the rounded digits, not on the value: -0.001 at 2 places shows "0", not "-0".
    const bool isZero = whole.count(QLatin1Char('0')) == whole.size() && fraction.isEmpty();
    if (*value < 0 && !isZero) {
        out.prepend(QLatin1Char('-'));
    }
    return out;
}

NumberSeparators numberMarksOf(const QObject* context) {
    const NelvoLocale language = NelvoLocale::parse(localizationsOf(context).localeName.toStdString());
    return NumberSeparators::forFormattingLocale(resolveNelvoFormattingLocale(language));
}

QString numberFieldRawText(const QString& editedText, const NumberSeparators& separators) {
    if (std::optional<QString> plain = readTypedNumber(editedText, separators)) {
        return *plain;
    }
    // simplified() turns every kind of blank into one space.
    return editedText.simplified().remove(QLatin1Char(' '));
}

QString filterNumberInput(const QString& text, int decimalPlaces, const NumberSeparators& separators,
                          int* caret) {
    const bool allowDecimals = decimalPlaces >= 1;
    const auto isMark = [&](QChar c) {
        // A grouping mark that is a blank is not accepted as input, and a mark longer than one
        // character never matches, as the text is tested character by character.
        const bool group = separators.group.size() == 1 && separators.group[0] == c && !c.isSpace();
        const bool decimal =
            allowDecimals &&
            (c == QLatin1Char('.') || (separators.decimal.size() == 1 && separators.decimal[0] == c));
        return group || decimal;
    };
    QString out;
    out.reserve(text.size());
    int newCaret = caret != nullptr ? *caret : 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool keep = (c.unicode() >= u'0' && c.unicode() <= u'9') || c == QLatin1Char('-') || isMark(c);
        if (keep) {
            out += c;
        } else if (caret != nullptr && i < *caret) {
            // Only characters dropped before the caret pull it back: "12a3" with the caret at 3
            // becomes "123" with the caret at 2.
            --newCaret;
        }
    }
    if (caret != nullptr) {
        *caret = qBound(0, newCaret, static_cast<int>(out.size()));
    }
    return out;
}

// The first failing check decides the message, so the order matters: required, number, minimum,
// maximum, decimals, then the extra validator. Both limits are inclusive. An optional field left
// blank skips the number checks but still reaches the validator, as nullopt.
std::optional<QString> validateNumberField(const QString& rawText, const NumberFieldRules& rules,
                                           const DesignSystemTexts& texts) {
    const QString trimmed = rawText.trimmed();
    if (rules.required && trimmed.isEmpty()) {
        return texts.validatorRequired;
    }
    if (!trimmed.isEmpty()) {
        const std::optional<double> value = parsePlainNumber(trimmed);
        if (!value) {
            return texts.validatorNumber;
        }
        if (rules.minValue && *value < *rules.minValue) {
            return texts.minValueText(*rules.minValue);
        }
        if (rules.maxValue && *value > *rules.maxValue) {
            return texts.maxValueText(*rules.maxValue);
        }
        // Counted on the text, since the parsed double no longer tells how many decimals were
        // typed.
        if (plainNumberDecimals(trimmed) > qMax(0, rules.decimalPlaces)) {
            return texts.decimalPlacesText(qMax(0, rules.decimalPlaces));
        }
    }
    if (rules.validator) {
        return rules.validator(trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
    }
    return std::nullopt;
}

QString numberFieldLabel(const QString& label, bool required) {
    if (!required) {
        return label;
    }
    return label.isEmpty() ? QStringLiteral("*") : label + QStringLiteral(" *");
}

Qt::InputMethodHints numberFieldInputHints(int decimalPlaces, std::optional<double> minValue) {
    // Without a minimum no sign is asked for, even though filterNumberInput lets "-" through.
    const bool signedInput = minValue.has_value() && *minValue < 0;
    if (decimalPlaces >= 1 || signedInput) {
        return Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText;
    }
    return Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText;
}

}  // namespace nelvo
