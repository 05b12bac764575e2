/*
 * Decides a menu's side, rectangle and height by plain arithmetic on pixel values, with no widget
 * involved.
 */
#include "design_system/controls/dropdown_placement.h"

#include <algorithm>

namespace nelvo {

bool DropdownPlacement::opensUpward(double windowHeight, double fieldTop, double fieldHeight) {
    const double spaceBelow = windowHeight - fieldTop - fieldHeight;
    // A field 40 high at 500 in a window of 760 has 220 below it and opens upward.
    return spaceBelow < 256 && fieldTop > 240;
}

QRectF DropdownPlacement::menuRect(const QRectF& field, double menuHeight, bool upward) {
    if (upward) {
        return QRectF(field.left(), field.top() - kMenuGap - menuHeight, field.width(), menuHeight);
    }
    return QRectF(field.left(), field.bottom() + kMenuGap, field.width(), menuHeight);
}

double DropdownPlacement::menuHeight(double rowsHeight) {
    return std::min(kMenuMaxHeight, rowsHeight + 2 * kMenuVerticalPadding);
}

}  // namespace nelvo
