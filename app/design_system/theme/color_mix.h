#pragma once

#include "design_system/theme/nelvo_colors.h"

#include <QColor>

namespace nelvo {

// The colour a share `t` of the way from `a` to `b` (0 gives `a`, 1 gives `b`), alpha included:
// what a border or fill shows part-way through a movement between two theme colours.
inline QColor mixColors(QRgb a, QRgb b, double t) {
    const QColor from = toQColor(a);
    const QColor to = toQColor(b);
    const auto step = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(step(from.redF(), to.redF()), step(from.greenF(), to.greenF()),
                            step(from.blueF(), to.blueF()), step(from.alphaF(), to.alphaF()));
}

}  // namespace nelvo
