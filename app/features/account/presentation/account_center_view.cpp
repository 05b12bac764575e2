/*
 * Turns the session, the security snapshot and the device settings into the ready-to-show texts
 * and numbers of one AccountCenterView. accountCenterView() fills the view from start to end and
 * hands the two lists of lines to preferencesOf() and activityOf(). It holds no state and does not
 * keep its inputs, so a changed session, snapshot or setting shows only after the view is built
 * again.
 */
#include "features/account/presentation/account_center_view.h"

#include "features/account/presentation/account_center_labels.h"
#include "features/account/presentation/account_texts.h"
#include "features/security/security.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

namespace texts = account_texts;

QStringList preferencesOf(const AppLocalizations& l10n, const AppSettings& settings) {
    const QString separator = QStringLiteral(": ");
    return {
        l10n.themeLabel() + separator + accountThemeLabel(l10n, settings.themeMode),
        l10n.languageLabel() + separator + accountLanguageLabel(l10n, settings.languageCode),
        l10n.settingsDocumentLanguage() + separator +
            accountDocumentLanguageLabel(l10n, settings.documentLanguageCode),
        l10n.densityLabel() + separator + accountDensityLabel(l10n, settings.density),
    };
}

QStringList activityOf(const AppLocalizations& l10n, const SecuritySnapshot& security) {
    // Without a current device there is nothing to dereference, so the line shows kNotAvailable
    // instead and the list still has its four entries.
    const QString device = security.currentDevice
                               ? QString::fromStdString(security.deviceLabel(*security.currentDevice))
                               : texts::kNotAvailable;
    return {
        l10n.accountCurrentDeviceValue(device),
        l10n.accountBiometricsValue(security.hasBiometricsEnabled() ? texts::kEnabled : texts::kNotEnabled),
        l10n.accountPasscodeValue(security.hasPasscode() ? texts::kConfigured : texts::kNotConfigured),
        l10n.accountLastUnlockValue(formatSecurityDateTime(l10n, security.lastUnlockedAt)),
    };
}

}  // namespace

AccountCenterView accountCenterView(const AppLocalizations& l10n, const AppSession& session,
                                    const SecuritySnapshot& security, const AppSettings& settings) {
    AccountCenterView view;
    view.name = QString::fromStdString(session.user.name);
    view.email = QString::fromStdString(session.user.email);
    view.initials = resolveAccountCenterInitials(session.user.name);
    view.roles = accountRoleChipLabels(session.roleCodes());
    view.workspace = accountWorkspaceChips(session, texts::kStore);
    // tenantLabel stays unset without a tenant code, so callers must test it before reading it.
    if (view.workspace.tenantCode) {
        view.tenantLabel = l10n.accountTenantCode(*view.workspace.tenantCode);
    }
    // The outer braces belong to std::array and the inner ones to the array it wraps; the order of
    // the three rows is the order a reader finds by index.
    view.figures = {{
        {texts::kSecurityScore, security.securityScore(), texts::kSecurityScoreCaption},
        {texts::kTrustedDevices, security.trustedDeviceCount(), texts::kTrustedDevicesCaption},
        {texts::kActiveSessions, security.activeSessionCount(), texts::kActiveSessionsCaption},
    }};
    view.preferences = preferencesOf(l10n, settings);
    view.activity = activityOf(l10n, security);
    return view;
}

}  // namespace nelvo
