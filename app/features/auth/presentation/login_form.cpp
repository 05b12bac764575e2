/*
 * Checks the sign-in input, builds the request from it and picks the feature chips, all without
 * touching widgets. Validation and request trim the same two fields, so what passes the check is
 * not sent blank.
 */
#include "features/auth/presentation/login_form.h"

#include "l10n/app_localizations.h"

namespace nelvo {

// Checks each field without stopping at the first error, so all of them can be marked at once.
// Three blanks fail as a tenant code but pass as a password.
LoginFormErrors validateLoginForm(const AppLocalizations& texts, const LoginFormInput& input) {
    LoginFormErrors errors;
    if (input.tenantCode.trimmed().isEmpty()) {
        errors.tenantCode = texts.commonRequired();
    }
    if (input.credential.trimmed().isEmpty()) {
        errors.credential = texts.commonRequired();
    }
    if (input.password.isEmpty()) {
        errors.password = texts.commonRequired();
    }
    return errors;
}

LoginRequest loginRequestFrom(const LoginFormInput& input) {
    // The values follow the field order of LoginRequest, which differs from that of
    // LoginFormInput; all are strings, so a swap would still compile.
    return LoginRequest{input.credential.trimmed().toStdString(), input.password.toStdString(),
                        input.tenantCode.trimmed().toStdString()};
}

QStringList loginFeatureChips(const AppLocalizations& texts, const LoginLayout& layout) {
    QStringList chips{texts.loginFeatureOfflineFirstSales(), texts.loginFeatureHybridSync(),
                      texts.loginFeatureTenantAwareAuth(), texts.loginFeatureDeviceTrust()};
    if (!layout.compact) {
        chips << texts.loginFeatureRealTimeInventory() << texts.loginFeatureMultiLocationManagement()
              << texts.loginFeatureCustomerLoyaltyProgram() << texts.loginFeatureEmployeeManagement()
              << texts.loginFeatureAdvancedReporting() << texts.loginFeatureMobilePosCapabilities();
    }
    return chips;
}

}  // namespace nelvo
