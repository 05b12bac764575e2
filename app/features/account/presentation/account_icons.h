#pragma once

#include <QIcon>

namespace nelvo {

// Line icons of the account and security screens (24 x 24 drawings, painted in any colour by
// paintIcon).
enum class AccountIconName {
    person,
    bolt,
    palette,
    hub,
    history,
    shield,
    verifiedUser,
    storefront,
    logout,
    arrowForward,
    settings,
    notifications,
    help,
    devices,
    key,
    contrast,
};

QIcon accountIcon(AccountIconName name);

}  // namespace nelvo
