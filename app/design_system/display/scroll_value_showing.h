#pragma once

#include <QAbstractItemView>

namespace nelvo {

// The scroll bar value at which content rows [top, bottom) stand where `hint` asks, for a viewport
// `height` tall now scrolled to `value`; views that place rows by arithmetic share it.
int scrollValueShowing(int top, int bottom, int value, int height, QAbstractItemView::ScrollHint hint);

}  // namespace nelvo
