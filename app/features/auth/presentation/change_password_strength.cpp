/*
 * Rates a password and lists which requirements it meets, using plain functions that keep no
 * state. Both results come from the same character tests, so the meter and the checklist agree on
 * what an upper-case letter, a digit or a special character is. The look of a rating is chosen
 * separately from the rating itself.
 */
#include "features/auth/presentation/change_password_strength.h"

#include "features/auth/domain/password_rules.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace nelvo {

namespace {

// The letter and digit tests cover ASCII alone.
bool isUpper(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
bool isLower(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
// Whatever the other three tests reject counts as special: punctuation, but also a blank or an
// accented letter such as é.
bool isSpecial(QChar c) {
    return !isUpper(c) && !isLower(c) && !isDigit(c);
}

// Gives false for empty text, so an empty password meets none of the character requirements.
template <class Test>
bool holds(const QString& text, Test test) {
    return std::any_of(text.begin(), text.end(), test);
}

}  // namespace

PasswordStrength evaluatePasswordStrength(const QString& password) {
    if (password.isEmpty()) {
        return PasswordStrength::empty;
    }
    // Both length points add up for long text. "password" gets 1 for length and 1 for lower case,
    // so 2, fair; "Abcdefgh1234" gets 2 for length and 3 for its kinds of character, so 5, very
    // strong.
    const int score = (password.size() >= 8 ? 1 : 0) + (password.size() >= 12 ? 1 : 0) +
                      (holds(password, isUpper) ? 1 : 0) + (holds(password, isLower) ? 1 : 0) +
                      (holds(password, isDigit) ? 1 : 0) + (holds(password, isSpecial) ? 1 : 0);
    // Text that is not empty scores at least 1, because each character passes one of the four
    // tests.
    if (score <= 1) {
        return PasswordStrength::weak;
    }
    if (score == 2) {
        return PasswordStrength::fair;
    }
    if (score == 3) {
        return PasswordStrength::strong;
    }
    return PasswordStrength::veryStrong;
}

StrengthMeterLook strengthMeterLook(const AppLocalizations& texts, PasswordStrength strength) {
    switch (strength) {
        case PasswordStrength::empty:
            return {};
        case PasswordStrength::weak:
            return {1, 0xFFEF4444, texts.authChangepasswordWeak()};
        case PasswordStrength::fair:
            return {2, 0xFFF59E0B, texts.authChangepasswordFair()};
        case PasswordStrength::strong:
            return {3, 0xFF3B82F6, texts.authChangepasswordStrong()};
        case PasswordStrength::veryStrong:
            return {4, 0xFF10B981, texts.authChangepasswordVeryStrong()};
    }
    // Reached only by a value outside the enum; it shows nothing, as for empty.
    return {};
}

QList<PasswordRequirement> passwordRequirements(const AppLocalizations& texts, const QString& password) {
    return {
        {texts.authChangepasswordAtLeast12Characters(),
         password_rules::meetsMinimumLength(password.toStdString())},
        {texts.authChangepasswordUppercaseLetter(), holds(password, isUpper)},
        {texts.authChangepasswordNumber(), holds(password, isDigit)},
        {texts.authChangepasswordSpecialCharacter(), holds(password, isSpecial)},
    };
}

}  // namespace nelvo
