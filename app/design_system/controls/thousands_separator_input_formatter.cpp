#include "design_system/controls/thousands_separator_input_formatter.h"

namespace nelvo {

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The characters that survive formatting: digits and the first decimal separator. The caret is
// kept after as many of them as preceded it, so typing the separator leaves the caret after it.
int keptBeforeIndex(const QString& text, int index, const QString& decimal) {
    const int end = qBound(0, index, static_cast<int>(text.size()));
    const qsizetype firstDecimal = decimal.isEmpty() ? -1 : text.indexOf(decimal);
    int count = 0;
    for (int i = 0; i < end; ++i) {
        if (isAsciiDigit(text[i])) {
            ++count;
        } else if (i == firstDecimal && i + decimal.size() <= end) {
            ++count;
        }
    }
    return count;
}

int indexAfterKept(const QString& text, int kept, const QString& decimal) {
    if (kept < 1) {
        return 0;
    }
    int seen = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (isAsciiDigit(text[i])) {
            ++seen;
        } else if (!decimal.isEmpty() && text.mid(i, decimal.size()) == decimal) {
            ++seen;
            i += static_cast<int>(decimal.size()) - 1;
        } else {
            continue;
        }
        if (seen == kept) {
            return i + 1;
        }
    }
    return static_cast<int>(text.size());
}

}  // namespace

ThousandsSeparatorInputFormatter::ThousandsSeparatorInputFormatter(NumberSeparators separators)
    : separators_(std::move(separators)) {}

TextEditValue ThousandsSeparatorInputFormatter::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                                 const TextEditValue& newValue) const {
    if (newValue.text.isEmpty()) {
        return newValue;
    }
    // Digits and the first decimal separator; everything else (group separators, signs, letters,
    // later decimal separators) goes.
    QString integerDigits;
    QString fraction;
    bool seenDecimal = false;
    const QString& decimal = separators_.decimal;
    for (qsizetype i = 0; i < newValue.text.size();) {
        if (!decimal.isEmpty() && newValue.text.mid(i, decimal.size()) == decimal) {
            if (!seenDecimal) {
                seenDecimal = true;
                fraction += decimal;
            }
            i += decimal.size();
            continue;
        }
        const QChar c = newValue.text[i];
        if (isAsciiDigit(c)) {
            (seenDecimal ? fraction : integerDigits) += c;
        }
        ++i;
    }
    // Digit strings are grouped as text, so no length overflows a number type.
    if (!integerDigits.isEmpty()) {
        qsizetype firstNonZero = 0;
        while (firstNonZero < integerDigits.size() - 1 && integerDigits[firstNonZero] == u'0') {
            ++firstNonZero;
        }
        integerDigits = groupDigits(integerDigits.mid(firstNonZero), separators_.group);
    }
    TextEditValue result;
    result.text = integerDigits + fraction;
    result.caret =
        indexAfterKept(result.text, keptBeforeIndex(newValue.text, newValue.caret, decimal), decimal);
    return result;
}

}  // namespace nelvo
