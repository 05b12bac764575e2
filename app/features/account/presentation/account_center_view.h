#pragma once

#include "core/session/app_session.h"
#include "features/account/domain/account_identity.h"
#include "features/security/security.h"
#include "settings/domain/app_settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace nelvo {

class AppLocalizations;

// One of the account centre's three security figures.
struct AccountCenterFigure {
    QString label;
    int value = 0;
    QString caption;
};

// What the account centre shows of a signed-in account, panel by panel.
struct AccountCenterView {
    QString name;
    QString email;  // empty: not shown
    QString initials;
    QStringList roles;
    AccountWorkspaceChips workspace;
    std::optional<QString> tenantLabel;
    // Security score, trusted devices, active sessions.
    std::array<AccountCenterFigure, 3> figures;
    // Theme, language, document language and density, each "Label: value".
    QStringList preferences;
    // Current device, biometrics, passcode and last unlock.
    QStringList activity;
};

AccountCenterView accountCenterView(const AppLocalizations& l10n, const AppSession& session,
                                    const SecuritySnapshot& security, const AppSettings& settings);

}  // namespace nelvo
