#include "design_system/display/scroll_value_showing.h"

namespace nelvo {

int scrollValueShowing(int top, int bottom, int value, int height, QAbstractItemView::ScrollHint hint) {
    switch (hint) {
        case QAbstractItemView::PositionAtTop:
            return top;
        case QAbstractItemView::PositionAtBottom:
            return bottom - height;
        case QAbstractItemView::PositionAtCenter:
            return (top + bottom) / 2 - height / 2;
        case QAbstractItemView::EnsureVisible:
            if (top < value) {
                return top;
            }
            return bottom > value + height ? bottom - height : value;
    }
    return value;
}

}  // namespace nelvo
