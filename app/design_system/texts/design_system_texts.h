#pragma once

#include <QString>

namespace nelvo {

// The texts the design-system components show themselves, in the language of the screens. The
// members are named after their message-catalogue keys; the defaults are the English texts. The
// root application replaces them whenever the language changes.
struct DesignSystemTexts {
    QString validatorRequired = QStringLiteral("This field is required");
    QString validatorNumber = QStringLiteral("Enter a valid number");
    // "%1" is the bound, printed with a decimal point (1 -> "1.0").
    QString validatorMinValue = QStringLiteral("Minimum value is %1");
    QString validatorMaxValue = QStringLiteral("Maximum value is %1");
    QString notificationsTypeSuccess = QStringLiteral("Success");
    QString notificationsTypeError = QStringLiteral("Error");
    // The date picker's own buttons.
    QString datePickerCancel = QStringLiteral("Cancel");
    QString datePickerConfirm = QStringLiteral("OK");

    QString minValueText(double bound) const;
    QString maxValueText(double bound) const;

    static const DesignSystemTexts& current();
    static void setCurrent(const DesignSystemTexts& texts);
};

}  // namespace nelvo
