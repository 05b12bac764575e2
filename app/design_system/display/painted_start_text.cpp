/*
 * Picks the edge from the screen's layout direction and the direction in which the text runs from
 * its own characters, then paints it in one call.
 */
#include "design_system/display/painted_start_text.h"

#include <QPainter>
#include <QRect>
#include <QString>

namespace nelvo {

void paintTextAtReadingStart(QPainter& painter, const QRect& rect, Qt::Alignment vertical,
                             const QString& text, Qt::LayoutDirection layout) {
    // Qt::AlignAbsolute keeps Qt from mirroring the chosen edge again when the painter itself runs
    // right to left.
    const int flags = int(vertical & Qt::AlignVertical_Mask) | Qt::AlignAbsolute |
                      (layout == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                      (text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    painter.drawText(rect, flags, text);
}

}  // namespace nelvo
