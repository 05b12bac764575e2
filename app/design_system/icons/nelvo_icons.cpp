#include "design_system/icons/nelvo_icons.h"

#include "design_system/icons/svg_icon.h"

#include <array>

namespace nelvo {

namespace {

const char* fileName(NelvoIconName name) {
    static const std::array<const char*, 37> names = {
        "add",       "close",    "check",        "chevron_down",  "chevron_left", "chevron_right",
        "calendar",  "refresh",  "check_circle", "error",         "warning",      "info",
        "inbox",     "sync",     "trending_up",  "search",        "receipt",      "cart",
        "people",    "box",      "dashboard",    "sparkle",       "eye",          "eye_off",
        "circle",    "lock",     "fingerprint",  "key",           "devices",      "light_mode",
        "dark_mode", "language", "palette",      "arrow_forward", "filter",       "filter_marked",
        "clock",
    };
    return names[static_cast<std::size_t>(name)];
}

}  // namespace

QIcon nelvoIcon(NelvoIconName name) {
    return svgIcon(QStringLiteral(":/design_system/icons/%1.svg").arg(QLatin1String(fileName(name))));
}

}  // namespace nelvo
