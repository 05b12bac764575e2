/*
 * Checks the rules behind the change-password page as plain functions, without a page, a service
 * or an event loop. A password goes through the strength rating and on to the look of the meter,
 * while the checklist is worked out from the same text on its own. The form rules and the wording
 * of a refusal are tested separately. Strength and validity are independent here: a very strong
 * password can still be refused for its length.
 */
#include "core/errors/nelvo_api_exception.h"
#include "features/auth/presentation/change_password_form.h"
#include "features/auth/presentation/change_password_strength.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Passing no widget gives the texts without a page; expected values come from the same source as
// the actual ones, so rewording a text does not break the tables.
const AppLocalizations& en() {
    return localizationsOf(nullptr);
}

TEST(PasswordStrength, PointsGiveTheStrengthAndItsMeter) {
    struct Case {
        QString password;
        PasswordStrength strength;
        int segments;
        QRgb color;
    };
    // The rows fit one point each for length 8, length 12, lower case, upper case, digit and
    // special character, with four or more being very strong. Twelve capitals earn 8, 12 and upper
    // case, so 3 points and strong; "Aa1!" earns four kinds and no length, so 4 points.
    const Case cases[] = {
        {"", PasswordStrength::empty, 0, 0},
        {"abc", PasswordStrength::weak, 1, 0xFFEF4444},
        {"aaaaaaaa", PasswordStrength::fair, 2, 0xFFF59E0B},
        {"AAAAAAAAAAAA", PasswordStrength::strong, 3, 0xFF3B82F6},
        {"Aaaaaaa1!", PasswordStrength::veryStrong, 4, 0xFF10B981},
        {"Aa1!", PasswordStrength::veryStrong, 4, 0xFF10B981},              // four kinds, no length
        {QString::fromUtf8("ééé"), PasswordStrength::weak, 1, 0xFFEF4444},  // letters beyond A-Z are special
        {"        ", PasswordStrength::fair, 2, 0xFFF59E0B},                // length 8 and blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        EXPECT_EQ(evaluatePasswordStrength(c.password), c.strength);
        const StrengthMeterLook look = strengthMeterLook(en(), c.strength);
        EXPECT_EQ(look.filledSegments, c.segments);
        EXPECT_EQ(look.color, c.color);
    }
    EXPECT_EQ(strengthMeterLook(en(), PasswordStrength::veryStrong).label,
              en().authChangepasswordVeryStrong());
}

TEST(PasswordStrength, RequirementsInformOnEveryKeystroke) {
    // Reduces the checklist to its flags in display order. Position 0 is the length of twelve and
    // position 3 is the one a punctuation mark turns on.
    auto met = [](const QString& password) {
        QList<bool> flags;
        for (const PasswordRequirement& r : passwordRequirements(en(), password)) {
            flags << r.met;
        }
        return flags;
    };
    EXPECT_EQ(met("Abcdefgh1xy"), (QList<bool>{false, true, true, false}));
    // The twelfth character, a punctuation mark: two items turn green, the strength stays.
    EXPECT_EQ(met("Abcdefgh1xy!"), (QList<bool>{true, true, true, true}));
    // The eleven characters already have 4 points (length 8, upper, lower, digit). The "!" adds
    // length 12 and special for 6, which is still the top strength.
    EXPECT_EQ(evaluatePasswordStrength("Abcdefgh1xy"), evaluatePasswordStrength("Abcdefgh1xy!"));
    EXPECT_EQ(passwordRequirements(en(), {})[0].label, en().authChangepasswordAtLeast12Characters());
}

TEST(ChangePasswordForm, ValidatesTheTextsAsTyped) {
    struct Case {
        const char* name;
        ChangePasswordInput input;
        ChangePasswordErrors errors;
    };
    const QString twelve = "abcdefghijkl";
    // Errors are listed as current, new, confirmation. With all three empty the confirmation has
    // no error, since it equals the empty new password. The twelve small letters pass although
    // they are of one kind, while eleven characters of four kinds do not: length decides, not
    // strength.
    const Case cases[] = {
        {"all fine", {"old", twelve, twelve}, {}},
        {"current of blanks passes", {"   ", twelve, twelve}, {}},
        {"current empty", {"", twelve, twelve}, {en().commonRequired(), {}, {}}},
        {"all empty", {"", "", ""}, {en().commonRequired(), en().commonRequired(), {}}},
        {"eleven characters, very strong",
         {"old", "Abcdefgh1!x", "Abcdefgh1!x"},
         {{}, en().authPasswordMinLength(), {}}},
        {"confirmation with a trailing blank",
         {"old", twelve, twelve + " "},
         {{}, {}, en().authPasswordsMismatch()}},
        {"blanks count toward the length", {"old", "abcdefghijk ", "abcdefghijk "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validateChangePassword(en(), c.input), c.errors);
    }
}

// Two differently worded refusals, one with capitals in it, become the localised text about the
// current password; a message that is not recognised is shown as it came.
TEST(ChangePasswordForm, BannerTextForRefusals) {
    auto text = [](const QString& message) {
        NelvoApiException::Details details;
        details.message = message;
        return changePasswordBannerText(en(), NelvoApiException(details));
    };
    const QString incorrect = en().authChangepasswordTheCurrentPasswordYouEnteredIsIncorrectPleaseTry();
    EXPECT_EQ(text("The given data was INVALID."), incorrect);
    EXPECT_EQ(text("The provided data is wrong"), incorrect);
    EXPECT_EQ(text("No active session."), "No active session.");
}

}  // namespace
}  // namespace nelvo
