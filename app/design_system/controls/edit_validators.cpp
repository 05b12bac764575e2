/*
 * Both validators answer Acceptable whatever they are given, so QLineEdit neither refuses an edit
 * nor holds back returnPressed.
 */
#include "design_system/controls/edit_validators.h"

#include "design_system/controls/number_field_rules.h"

namespace nelvo {

QValidator::State NumberInputFilter::validate(QString& input, int& pos) const {
    input = filterNumberInput(input, decimalPlaces_, separators_, &pos);
    return Acceptable;
}

QValidator::State ThousandsSeparatorValidator::validate(QString& input, int& pos) const {
    // The old value is passed as a default one, since no earlier text is kept.
    const TextEditValue result = formatter_.formatEditUpdate({}, TextEditValue{input, pos});
    input = result.text;
    pos = result.caret;
    return Acceptable;
}

}  // namespace nelvo
