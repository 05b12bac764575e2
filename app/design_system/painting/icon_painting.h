#pragma once

#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QRectF>

class QPainter;

namespace nelvo {

// The icon drawn into `rect` in `brush` alone (a colour or a gradient laid over the icon's
// bounds): the icon's shape keeps its coverage and takes the brush's colour, as a shader mask with
// source-in blending does.
void paintIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QBrush& brush);

// For icons that point along the reading direction (a forward arrow): mirrored when `direction` is
// right to left, so "forward" still points the way the text runs.
void paintReadingDirectionIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QBrush& brush,
                               Qt::LayoutDirection direction);

// The same as an image of `logicalSize` at `devicePixelRatio`.
QImage tintedIconImage(const QIcon& icon, QSizeF logicalSize, qreal devicePixelRatio, const QBrush& brush);

// A QIcon that is `icon` in one colour, for Qt's own buttons, which paint icons as they are.
QIcon tintedIcon(const QIcon& icon, const QColor& color, QSize logicalSize, qreal devicePixelRatio = 2.0);

}  // namespace nelvo
