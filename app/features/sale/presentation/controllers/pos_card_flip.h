#pragma once

#include <QSizeF>
#include <QTransform>

namespace nelvo {

// The turn between the cart pane (front) and the cart history (back): a rotation about the vertical
// axis by f x pi seen in perspective, where f is the animation's value through an ease-in-out curve.
struct PosCardFlip {
    static constexpr int kDurationMs = 600;
    // One over the distance from the eye to the card.
    static constexpr double kPerspective = 0.001;

    // The animation's linear value `t` (0 to 1) through the ease-in-out cubic curve.
    static double curved(double t);
    // From the half turn on, the back shows.
    static bool showsBack(double f) { return f >= 0.5; }
    // How a face of `size` is drawn at `f`: turned about its vertical centre line, the back turned by
    // a further half turn so that it reads the right way round.
    static QTransform transform(double f, QSizeF size);
};

}  // namespace nelvo
