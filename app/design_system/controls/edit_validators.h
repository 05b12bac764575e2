#pragma once

#include "design_system/controls/thousands_separator_input_formatter.h"

#include <QValidator>

namespace nelvo {

// QLineEdit runs its validator on every edit and takes over the text and caret the validator
// leaves, so these rewrite the edit the way the input rules say instead of refusing it.

// Keeps only the characters a number field accepts (filterNumberInput).
class NumberInputFilter final : public QValidator {
    Q_OBJECT

public:
    NumberInputFilter(int decimalPlaces, QObject* parent)
        : QValidator(parent), decimalPlaces_(decimalPlaces) {}
    void setDecimalPlaces(int decimalPlaces) { decimalPlaces_ = decimalPlaces; }
    void setSeparators(const NumberSeparators& separators) { separators_ = separators; }
    State validate(QString& input, int& pos) const override;

private:
    int decimalPlaces_;
    NumberSeparators separators_;
};

// Groups the typed number by thousands (ThousandsSeparatorInputFormatter).
class ThousandsSeparatorValidator final : public QValidator {
    Q_OBJECT

public:
    explicit ThousandsSeparatorValidator(ThousandsSeparatorInputFormatter formatter,
                                         QObject* parent = nullptr)
        : QValidator(parent), formatter_(std::move(formatter)) {}
    State validate(QString& input, int& pos) const override;
    const ThousandsSeparatorInputFormatter& formatter() const { return formatter_; }

private:
    ThousandsSeparatorInputFormatter formatter_;
};

}  // namespace nelvo
