#pragma once

#include "core/format/number_separators.h"
#include "design_system/texts/design_system_texts.h"

#include <QString>

class QObject;
#include <Qt>

#include <functional>
#include <optional>

namespace nelvo {

// The checks of a number field, in the order they run.
struct NumberFieldRules {
    int decimalPlaces = 2;
    std::optional<double> minValue;
    std::optional<double> maxValue;
    bool required = false;
    // Extra check after the built-in ones: given the trimmed text (none when empty), an error or none.
    std::function<std::optional<QString>(const std::optional<QString>&)> validator;
};

// A real number in the plain form fields keep: an optional sign, digits with an optional "." and
// an optional exponent. Anything else ("", "-", "1,2", "abc") gives none.
std::optional<double> parsePlainNumber(const QString& text);

// What a field shows while it is not being edited: empty for blank text, the text unchanged when
// it is not a number, otherwise the number grouped by thousands and rounded half away from zero to
// at most `decimalPlaces` decimals without trailing zeros ("1234.5" -> "1,234.5"; with 0 places
// "1234.56" -> "1,235"), written with `separators`.
QString formatNumberForDisplay(const QString& plainText, int decimalPlaces,
                               const NumberSeparators& separators);

// The marks numbers are typed and shown with at `context`: those of the language of its
// localisation scope (NumberSeparators::forFormattingLocale).
NumberSeparators numberMarksOf(const QObject* context);

// The plain form of an edited text, read with the language's marks (readTypedNumber); a text that
// is not a number is kept, blanks dropped, so that the field's checks report it.
QString numberFieldRawText(const QString& editedText, const NumberSeparators& separators);

// The edited text with every character the field does not accept removed: digits, "-" and the
// grouping mark, and the decimal mark and "." when `decimalPlaces` is above 0. `caret` (when
// given) is moved with the text it follows.
QString filterNumberInput(const QString& text, int decimalPlaces, const NumberSeparators& separators,
                          int* caret = nullptr);

// The first error of `rawText` under `rules`, or none. A number with more decimals than
// `decimalPlaces` (trailing zeros not counted) is refused: it would be shown and used rounded.
std::optional<QString> validateNumberField(const QString& rawText, const NumberFieldRules& rules,
                                           const DesignSystemTexts& texts);

// The label with the required star: "Amount *", or "*" alone without a label.
QString numberFieldLabel(const QString& label, bool required);

// What an on-screen keyboard should offer: digits, with a sign when the minimum is below 0 and a
// decimal point when decimals are allowed.
Qt::InputMethodHints numberFieldInputHints(int decimalPlaces, std::optional<double> minValue);

}  // namespace nelvo
