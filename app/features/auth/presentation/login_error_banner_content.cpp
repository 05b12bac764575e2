/*
 * Chooses the title, text and look of the sign-in error banner. The entry for any stored exception
 * first sorts out whether a banner is due, then leaves errors of the service to the mapping by
 * code. That mapping ends in a fallback, so each such error yields content.
 */
#include "features/auth/presentation/login_error_banner_content.h"

#include "core/errors/nelvo_api_exception.h"
#include "l10n/app_localizations.h"

namespace nelvo {

AuthErrorBannerContent authErrorBannerContent(const AppLocalizations& texts, const NelvoApiException& error) {
    using Look = AuthErrorBannerLook;
    // An error without a code becomes an empty string, which equals none of the codes below and
    // ends in the fallback.
    const QString code = error.code().value_or(QString());
    // The comparisons are case-sensitive and the codes come in both lower and upper case, so each
    // must be spelled exactly as sent.
    if (code == QLatin1String("auth_invalid_credentials")) {
        return {texts.errorTitleAuthFailed(), texts.errorAuthInvalidCredentials(), Look::information};
    }
    if (code == QLatin1String("auth_locked")) {
        return {texts.errorTitleAccountLocked(), texts.errorAuthLocked(), Look::severe};
    }
    if (code == QLatin1String("auth_inactive")) {
        return {texts.errorTitleAccountInactive(), texts.errorAuthInactive(), Look::severe};
    }
    if (code == QLatin1String("auth_pos_access_denied")) {
        return {texts.errorTitlePosAccessDenied(), texts.errorAuthPosAccessDenied(), Look::severe};
    }
    if (code == QLatin1String("tenant_invalid")) {
        return {texts.errorTitleTenantInvalid(), texts.errorTenantInvalid(), Look::information};
    }
    if (code == QLatin1String("VALIDATION_FAILED")) {
        return {texts.errorTitleValidation(), texts.errorValidationFailed(), Look::information};
    }
    if (code == QLatin1String("NOT_FOUND")) {
        return {texts.errorTitleNotFound(), texts.errorNotFound(), Look::information};
    }
    if (code == QLatin1String("INTERNAL_SERVER_ERROR")) {
        return {texts.errorTitleServerError(), texts.errorServerError(), Look::information};
    }
    // A timeout and a failed connection share one banner.
    if (code == QLatin1String("connection_timeout") || code == QLatin1String("connection_error")) {
        return {texts.errorTitleTimeout(), texts.errorTimeout(), Look::information};
    }
    // An unknown code shows the error's own message as it is, not a translated text; the general
    // text stands in when that message is empty.
    const QString message = error.message();
    return {texts.errorTitleAuthFailed(), message.isEmpty() ? texts.errorGeneral() : message,
            Look::information};
}

std::optional<AuthErrorBannerContent> authErrorBannerFor(const AppLocalizations& texts,
                                                         const std::exception_ptr& error,
                                                         bool fromPasswordSignIn) {
    // A null pointer means there was no error, so there is nothing to show.
    if (!error) {
        return std::nullopt;
    }
    // Tested before the kind of sign-in, so an error of the service gets its banner on the passkey
    // path too.
    if (const auto api = asNelvoApiException(error)) {
        return authErrorBannerContent(texts, *api);
    }
    if (fromPasswordSignIn) {
        return AuthErrorBannerContent{texts.errorTitleAuthFailed(), texts.errorGeneral(),
                                      AuthErrorBannerLook::information};
    }
    return std::nullopt;
}

}  // namespace nelvo
