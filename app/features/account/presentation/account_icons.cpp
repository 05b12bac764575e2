/*
 * Maps an icon name to its SVG resource: accountIcon() puts the file name from a fixed table into
 * the resource path and passes it to svgIcon().
 */
#include "features/account/presentation/account_icons.h"

#include "design_system/icons/svg_icon.h"

#include <array>

namespace nelvo {

namespace {

const char* fileName(AccountIconName name) {
    // Indexed by the enum's value, so both lists must keep the same order and length: verifiedUser
    // is 6 and gives "verified_user".
    static const std::array<const char*, 16> names = {
        "person",        "bolt",       "palette", "hub",           "history",  "shield",
        "verified_user", "storefront", "logout",  "arrow_forward", "settings", "notifications",
        "help",          "devices",    "key",     "contrast",
    };
    return names[static_cast<std::size_t>(name)];
}

}  // namespace

QIcon accountIcon(AccountIconName name) {
    return svgIcon(QStringLiteral(":/account/icons/%1.svg").arg(QLatin1String(fileName(name))));
}

}  // namespace nelvo
