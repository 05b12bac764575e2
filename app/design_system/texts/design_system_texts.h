#pragma once

#include <QString>

class QObject;

namespace nelvo {

class AppLocalizations;

// The message-catalogue texts the design-system components show themselves, taken from the
// catalogue of the context's localisation scope; English when no scope is installed yet (before
// the root application builds, and in tests without one).
struct DesignSystemTexts {
    QString validatorRequired = QStringLiteral("This field is required");
    QString validatorNumber = QStringLiteral("Enter a valid number");
    QString notificationsTypeSuccess = QStringLiteral("Success");
    QString notificationsTypeError = QStringLiteral("Error");
    QString commonClose = QStringLiteral("Close");
    QString commonSaving = QStringLiteral("Saving…");

    // `validatorMinValue` and `validatorMaxValue` with the bound.
    QString minValueText(double bound) const;
    QString maxValueText(double bound) const;
    // `validatorDecimalPlaces` with the number of decimals allowed.
    QString decimalPlacesText(int places) const;

    static DesignSystemTexts forContext(const QObject* context);
    static DesignSystemTexts from(const AppLocalizations& catalogue);

private:
    const AppLocalizations* catalogue_ = nullptr;
};

}  // namespace nelvo
