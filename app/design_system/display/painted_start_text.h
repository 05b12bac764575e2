#pragma once

#include <Qt>

class QPainter;
class QRect;
class QString;

namespace nelvo {

// Paints `text` in `rect` at the reading start of `layout` (the right edge in a right-to-left
// screen), laid out in its own direction: a Latin sentence in an Arabic row keeps its full stop at
// its end, as an Arabic one does in an English row. `vertical` places it within the rect.
void paintTextAtReadingStart(QPainter& painter, const QRect& rect, Qt::Alignment vertical,
                             const QString& text, Qt::LayoutDirection layout);

}  // namespace nelvo
