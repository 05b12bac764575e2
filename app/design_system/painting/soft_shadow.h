#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace nelvo {

// A box shadow as the look describes them: the rounded box grown by `spread`, moved by `offset`
// and blurred by `blurRadius` (a Gaussian of sigma about half the radius), in `color`.
struct BoxShadow {
    QColor color;
    double blurRadius = 0;
    QPointF offset;
    double spread = 0;
};

void paintBoxShadow(QPainter& painter, const QRectF& box, double cornerRadius, const BoxShadow& shadow);

// How far a shadow reaches beyond its box on each side, for widgets that must leave room for it.
double boxShadowExtent(const BoxShadow& shadow);

}  // namespace nelvo
