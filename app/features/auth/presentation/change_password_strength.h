#pragma once

#include <QList>
#include <QRgb>
#include <QString>

namespace nelvo {

class AppLocalizations;

enum class PasswordStrength { empty, weak, fair, strong, veryStrong };

// One point each for: 8 or more characters, 12 or more, an upper-case letter A-Z, a lower-case
// letter a-z, a digit, any other character. 0-1 weak, 2 fair, 3 strong, 4-6 very strong; empty
// text is empty. Lengths count UTF-16 code units.
PasswordStrength evaluatePasswordStrength(const QString& password);

// How the meter shows a strength: the filled segments of four, their colour and the label.
struct StrengthMeterLook {
    int filledSegments = 0;
    QRgb color = 0;
    QString label;
    bool operator==(const StrengthMeterLook&) const = default;
};
inline constexpr int kStrengthMeterSegments = 4;
// None for `empty` (the meter hides).
StrengthMeterLook strengthMeterLook(const AppLocalizations& texts, PasswordStrength strength);

// One item of the requirements checklist.
struct PasswordRequirement {
    QString label;
    bool met = false;
    bool operator==(const PasswordRequirement&) const = default;
};
inline constexpr QRgb kRequirementMetColor = 0xFF10B981;
// At least 12 characters, an upper-case letter, a digit, a special character, in that order. The
// list only informs: only the length is enforced.
QList<PasswordRequirement> passwordRequirements(const AppLocalizations& texts, const QString& password);

}  // namespace nelvo
