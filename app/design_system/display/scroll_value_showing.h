#pragma once

#include <QAbstractItemView>

namespace nelvo {

// The scroll bar value at which content rows [top, bottom) stand where `hint` asks, for a viewport
// `height` tall now scrolled to `value`; views that place rows by arithmetic share it. Wide enough
// for lists of hundreds of thousands of rows; the caller clamps it to its scroll bar.
qint64 scrollValueShowing(qint64 top, qint64 bottom, qint64 value, int height,
                          QAbstractItemView::ScrollHint hint);

}  // namespace nelvo
