/*
 * Gives the router location for the menu actions that are plain navigations and an empty optional
 * for the rest, which lets the caller branch on the result instead of listing the actions again.
 */
#include "features/account/presentation/account_menu_action.h"

namespace nelvo {

std::optional<QString> accountMenuRoute(AccountMenuAction action) {
    switch (action) {
        case AccountMenuAction::accountCenter:
            return QStringLiteral("/account");
        case AccountMenuAction::securityCenter:
            return QStringLiteral("/security");
        case AccountMenuAction::passkeysAndDevices:
            return QStringLiteral("/security/devices");
        case AccountMenuAction::currentSessions:
            return QStringLiteral("/security/sessions");
        case AccountMenuAction::settings:
            return QStringLiteral("/settings");
        case AccountMenuAction::notifications:
            return QStringLiteral("/notification-preferences");
        // These three are listed without a default label, so a compiler can warn when a new action
        // is not handled.
        case AccountMenuAction::appearance:
        case AccountMenuAction::help:
        case AccountMenuAction::signOut:
            break;
    }
    return std::nullopt;
}

}  // namespace nelvo
