#pragma once

#include <QIcon>

namespace nelvo {

// The design system's own line icons (24 x 24 drawings, painted in any colour by paintIcon).
enum class NelvoIconName {
    add,
    close,
    check,
    chevronDown,
    chevronLeft,
    chevronRight,
    calendar,
    refresh,
    checkCircle,
    error,
    warning,
    info,
    inbox,
    sync,
    trendingUp,
    search,
    receipt,
    cart,
    people,
    box,
    dashboard,
    sparkle,
    eye,
    eyeOff,
    circle,
    lock,
    fingerprint,
    key,
    devices,
    lightMode,
    darkMode,
    language,
    palette,
    arrowForward,
    filter,
    // The filter drawn with a mark: some filter is in effect.
    filterMarked,
    clock,
    play,
    pause,
    edit,
    barcode,
    // A shield with a tick: something a manager signs off.
    approval,
    // A ticked and an empty box: one of several choices that can all be taken.
    checkBox,
    checkBoxEmpty,
};

// The icon as a QIcon drawn from its vector form at any size, in the text colour of the theme in
// effect when it is painted (muted when disabled); paintIcon draws it in any other colour.
QIcon nelvoIcon(NelvoIconName name);

}  // namespace nelvo
