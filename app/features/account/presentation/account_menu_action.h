#pragma once

#include <QString>

#include <optional>

namespace nelvo {

// What an entry of the account menu does once the menu has closed.
enum class AccountMenuAction {
    accountCenter,
    securityCenter,
    passkeysAndDevices,
    currentSessions,
    settings,
    notifications,
    appearance,
    help,
    signOut,
};

// The location an action leads to; none for the theme toggle, help and sign-out.
std::optional<QString> accountMenuRoute(AccountMenuAction action);

}  // namespace nelvo
