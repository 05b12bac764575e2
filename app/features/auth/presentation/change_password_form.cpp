/*
 * Checks the three password texts before they are sent and chooses the banner text when the
 * service refuses them.
 */
#include "features/auth/presentation/change_password_form.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/auth/domain/password_rules.h"
#include "l10n/app_localizations.h"

namespace nelvo {

ChangePasswordErrors validateChangePassword(const AppLocalizations& texts, const ChangePasswordInput& input) {
    ChangePasswordErrors errors;
    if (input.currentPassword.isEmpty()) {
        errors.currentPassword = texts.commonRequired();
    }
    // An empty text would also fail the length rule; testing it first gives "required" instead of
    // the length message.
    if (input.newPassword.isEmpty()) {
        errors.newPassword = texts.commonRequired();
    } else if (!password_rules::meetsMinimumLength(input.newPassword.toStdString())) {
        errors.newPassword = texts.authPasswordMinLength();
    }
    // Checked whatever the new password's own error, so both fields can show one. Two empty texts
    // match, and then only "required" appears.
    if (!password_rules::confirmationMatches(input.newPassword.toStdString(),
                                             input.confirmation.toStdString())) {
        errors.confirmation = texts.authPasswordsMismatch();
    }
    return errors;
}

QString changePasswordBannerText(const AppLocalizations& texts, const NelvoApiException& error) {
    const QString lower = error.message().toLower();
    if (lower.contains(QLatin1String("invalid")) || lower.contains(QLatin1String("provided data"))) {
        return texts.authChangepasswordTheCurrentPasswordYouEnteredIsIncorrectPleaseTry();
    }
    return error.message();
}

}  // namespace nelvo
