#pragma once

#include "core/format/number_separators.h"

#include <QString>

namespace nelvo {

// The text of a field being edited and its caret (-1 when the field has no selection).
struct TextEditValue {
    QString text;
    int caret = -1;
    bool operator==(const TextEditValue&) const = default;
};

// Groups the whole-number part of a typed number by thousands while the user types and keeps the
// caret after the same number of digits (and decimal separator, so a typed separator leaves the
// caret after itself). Only digits and one decimal separator survive; leading
// zeros go; the decimals stay as typed. Separators come from one NumberSeparators value, so
// readTypedNumber with the same value reads the text back as the number typed.
class ThousandsSeparatorInputFormatter {
public:
    explicit ThousandsSeparatorInputFormatter(NumberSeparators separators);

    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const;

    const NumberSeparators& separators() const { return separators_; }

private:
    NumberSeparators separators_;
};

}  // namespace nelvo
