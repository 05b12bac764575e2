#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace nelvo {

// How a rounded card is filled and outlined. A transparent fill or border is left out.
struct CardLook {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    double radius = 12;
    double borderWidth = 1;
    // A band of another fill across the card's top, `bandHeight` tall, inside its outline (a
    // tile's image area); none while transparent or of no height.
    QColor bandFill = Qt::transparent;
    double bandHeight = 0;
};

// The rounded, bordered card of panels, banners, tiles and menus, fitted inside `box` so that the
// outline stays crisp on the pixel grid. Leaves the painter's pen and brush as they were.
void paintCard(QPainter& painter, const QRectF& box, const CardLook& look);

}  // namespace nelvo
