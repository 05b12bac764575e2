#include "features/sale/presentation/controllers/pos_card_flip.h"

#include <QEasingCurve>

#include <cmath>
#include <numbers>

namespace nelvo {

double PosCardFlip::curved(double t) {
    return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
}

QTransform PosCardFlip::transform(double f, QSizeF size) {
    const double angle = (showsBack(f) ? f + 1 : f) * std::numbers::pi;
    const double cx = size.width() / 2;
    const double cy = size.height() / 2;
    // A point (x, y) of the face, from its centre, turns to (x cos a, y, x sin a) and is seen with
    // the depth dividing it by 1 + depth x perspective.
    const QTransform turn(std::cos(angle), 0, -std::sin(angle) * kPerspective, 0, 1, 0, 0, 0, 1);
    return QTransform::fromTranslate(-cx, -cy) * turn * QTransform::fromTranslate(cx, cy);
}

}  // namespace nelvo
