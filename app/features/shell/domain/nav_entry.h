#pragma once

#include <QString>

namespace nelvo {

// One navigation entry as the sidebar, drawer, compact strip and search show it: a feature the
// signed-in user may see, in the language of the screens. Its route is "/" + id.
struct NavEntry {
    QString id;
    QString label;
    QString icon;
    bool operator==(const NavEntry&) const = default;
};

}  // namespace nelvo
