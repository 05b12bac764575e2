#include "design_system/painting/card_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace nelvo {

void paintCard(QPainter& painter, const QRectF& box, const CardLook& look) {
    const bool outlined = look.border.alpha() > 0 && look.borderWidth > 0;
    const double inset = outlined ? look.borderWidth / 2.0 : 0.0;
    const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
    if (shape.isEmpty()) {
        return;
    }
    QPainterPath path;
    path.addRoundedRect(shape, look.radius, look.radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.fill.alpha() > 0) {
        painter.fillPath(path, look.fill);
    }
    if (outlined) {
        painter.setPen(QPen(look.border, look.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

}  // namespace nelvo
