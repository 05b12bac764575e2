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

// The same as an image of `logicalSize` at `devicePixelRatio`.
QImage tintedIconImage(const QIcon& icon, QSizeF logicalSize, qreal devicePixelRatio, const QBrush& brush);

// A QIcon that is `icon` in one colour, for Qt's own buttons, which paint icons as they are.
QIcon tintedIcon(const QIcon& icon, const QColor& color, QSize logicalSize, qreal devicePixelRatio = 2.0);

}  // namespace nelvo
