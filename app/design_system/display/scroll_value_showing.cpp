/*
 * Works out a scroll value from a row's edges alone; the result can be negative or past the end.
 */
#include "design_system/display/scroll_value_showing.h"

namespace nelvo {

qint64 scrollValueShowing(qint64 top, qint64 bottom, qint64 value, int height,
                          QAbstractItemView::ScrollHint hint) {
    switch (hint) {
        case QAbstractItemView::PositionAtTop:
            return top;
        case QAbstractItemView::PositionAtBottom:
            return bottom - height;
        case QAbstractItemView::PositionAtCenter:
            return (top + bottom - height) / 2;
        // Moves only as far as needed: at value 100 and height 50, a row [140, 160) gives 110,
        // while [110, 130) leaves 100.
        case QAbstractItemView::EnsureVisible:
            if (top < value) {
                return top;
            }
            return bottom > value + height ? bottom - height : value;
    }
    return value;
}

}  // namespace nelvo
