#pragma once

#include "design_system/theme/brightness.h"

#include <QRgb>

namespace nelvo {

// The named colours of the look for one brightness, as 0xAARRGGBB. Screens colour their own parts
// with these; nothing else in the program spells a themed colour out.
struct NelvoThemeTokens {
    QRgb background = 0;
    QRgb surface = 0;
    QRgb surfaceAlt = 0;
    QRgb surfaceMuted = 0;
    QRgb brand = 0;
    QRgb brandStrong = 0;
    QRgb accent = 0;
    QRgb textPrimary = 0;
    QRgb textSecondary = 0;
    QRgb textMuted = 0;
    QRgb border = 0;
    QRgb borderStrong = 0;
    QRgb brandSoft = 0;
    QRgb success = 0;
    QRgb successSoft = 0;
    QRgb warning = 0;
    QRgb warningSoft = 0;
    QRgb danger = 0;
    QRgb dangerSoft = 0;
    QRgb info = 0;
    QRgb infoSoft = 0;
    bool isDark = false;

    static NelvoThemeTokens resolve(Brightness brightness);

    Brightness brightness() const { return isDark ? Brightness::dark : Brightness::light; }
    bool operator==(const NelvoThemeTokens&) const = default;
};

}  // namespace nelvo
