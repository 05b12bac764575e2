/*
 * Recolours icons: the icon is drawn into an off-screen image, then a brush is filled through it
 * with source-in composition, which keeps the icon's coverage and replaces its colours.
 * tintedIconImage does that work, and both paintIcon and tintedIcon go through it.
 * paintReadingDirectionIcon flips the painter when needed and hands over to paintIcon.
 */
#include "design_system/painting/icon_painting.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace nelvo {

QImage tintedIconImage(const QIcon& icon, QSizeF logicalSize, qreal devicePixelRatio, const QBrush& brush) {
    // Rounded up so no edge is cut: 16.5 at ratio 1.5 is 24.75, so 25 pixels. The floor of 1 keeps
    // the image valid for an empty size.
    const QSize pixels(qMax(1, qCeil(logicalSize.width() * devicePixelRatio)),
                       qMax(1, qCeil(logicalSize.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        icon.paint(&p, QRect(QPoint(0, 0), pixels));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The brush is given in logical coordinates of the icon's box.
        p.scale(devicePixelRatio, devicePixelRatio);
        p.fillRect(QRectF(QPointF(0, 0), logicalSize), brush);
    }
    // Set after painting: a painter opened on an image that already had the ratio would scale by
    // itself, doubling the scale above.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QIcon tintedIcon(const QIcon& icon, const QColor& color, QSize logicalSize, qreal devicePixelRatio) {
    return QIcon(QPixmap::fromImage(tintedIconImage(icon, logicalSize, devicePixelRatio, color)));
}

void paintReadingDirectionIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QBrush& brush,
                               Qt::LayoutDirection direction) {
    if (direction != Qt::RightToLeft) {
        paintIcon(painter, icon, rect, brush);
        return;
    }
    painter.save();
    // Mirrors about the rect's centre, so the rect lands on itself.
    painter.translate(rect.center());
    painter.scale(-1, 1);
    painter.translate(-rect.center());
    paintIcon(painter, icon, rect, brush);
    painter.restore();
}

void paintIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QBrush& brush) {
    if (icon.isNull() || rect.isEmpty()) {
        return;
    }
    // A gradient brush is laid over the icon's own bounds, so move it from the caller's box.
    QBrush local = brush;
    // With a rect at x 100, a gradient starting at 100 must start at 0 in the image.
    QTransform shift;
    shift.translate(-rect.left(), -rect.top());
    if (brush.gradient() != nullptr && brush.gradient()->coordinateMode() == QGradient::LogicalMode) {
        local.setTransform(brush.transform() * shift);
    }
    const qreal dpr = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage image = tintedIconImage(icon, rect.size(), dpr, local);
    painter.drawImage(rect.topLeft(), image);
}

}  // namespace nelvo
