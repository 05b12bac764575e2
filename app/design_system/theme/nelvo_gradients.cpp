/*
 * Builds the gradients from fixed colour stops, through one helper that makes them scale with the
 * shape they fill.
 */
#include "design_system/theme/nelvo_gradients.h"

#include "design_system/theme/nelvo_colors.h"

namespace nelvo {

namespace {

QLinearGradient boundingGradient(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    // Makes the points fractions of the shape's bounds: (1, 0) is its right edge at whatever
    // width.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    return g;
}

}  // namespace

QLinearGradient NelvoGradients::brand() {
    return brand(1.0);
}

QLinearGradient NelvoGradients::brand(double opacity) {
    QLinearGradient g = boundingGradient({0, 0}, {1, 0});
    g.setColorAt(0.0, toQColor(withOpacity(nelvo_colors::kBrand, opacity)));
    g.setColorAt(0.5, toQColor(withOpacity(nelvo_colors::kGradientMiddle, opacity)));
    g.setColorAt(1.0, toQColor(withOpacity(nelvo_colors::kAccent, opacity)));
    return g;
}

QLinearGradient NelvoGradients::primaryWash(bool isDark) {
    QLinearGradient g = boundingGradient({0, 0}, {1, 1});
    // withOpacity rounds to whole alpha steps: 0.15 becomes 38 and 0.07 becomes 18.
    g.setColorAt(0.0, toQColor(withOpacity(nelvo_colors::kBrand, isDark ? 0.15 : 0.07)));
    g.setColorAt(1.0, toQColor(withOpacity(nelvo_colors::kAccent, isDark ? 0.10 : 0.04)));
    return g;
}

}  // namespace nelvo
