#pragma once

#include <QLinearGradient>

namespace nelvo {

// The gradients of the look. Each is laid over the bounds of the shape it fills (object bounding
// mode), so one value serves any size.
struct NelvoGradients {
    // 0xFF2F5BFF, 0xFF6B4EFF, 0xFFA24BFF at 0, 0.5 and 1, left edge to right edge.
    static QLinearGradient brand();
    // The brand gradient with every stop at `opacity`.
    static QLinearGradient brand(double opacity);
    // The soft brand wash, top-left to bottom-right: the brand colour at 15 % (dark) or 7 % (light)
    // to the accent at 10 % (dark) or 4 % (light).
    static QLinearGradient primaryWash(bool isDark);
};

}  // namespace nelvo
