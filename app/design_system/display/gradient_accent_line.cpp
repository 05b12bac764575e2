/*
 * Paints a fixed-height bar filled with a gradient that starts as the brand one; setting another
 * just repaints, since the size does not depend on it.
 */
#include "design_system/display/gradient_accent_line.h"

#include "design_system/theme/nelvo_gradients.h"

#include <QPainter>
#include <QPainterPath>

namespace nelvo {

GradientAccentLine::GradientAccentLine(int height, double cornerRadius, QWidget* parent)
    : QWidget(parent), height_(height), radius_(cornerRadius), gradient_(NelvoGradients::brand()) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GradientAccentLine::setGradient(const QLinearGradient& gradient) {
    gradient_ = gradient;
    update();
}

void GradientAccentLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Caps the radius at half the height: a 3-pixel bar asked for 8 gets 1.5 and ends in half
    // circles.
    const double r = qMin(radius_, height() / 2.0);
    path.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(path, gradient_);
}

}  // namespace nelvo
