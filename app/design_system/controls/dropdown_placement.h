#pragma once

#include <QRectF>

namespace nelvo {

// Where a dropdown's menu goes relative to its field.
struct DropdownPlacement {
    static constexpr double kMenuMaxHeight = 240;
    static constexpr double kMenuGap = 4;
    static constexpr double kMenuVerticalPadding = 6;

    // Upward exactly when less than 256 pixels remain below the field and its top lies more than
    // 240 pixels below the top of the window.
    static bool opensUpward(double windowHeight, double fieldTop, double fieldHeight);

    // The menu as wide as the field: below it 4 pixels down, or above it 4 pixels up.
    static QRectF menuRect(const QRectF& field, double menuHeight, bool upward);

    // The menu's height for rows of `rowsHeight` in total: with 6 pixels above and below, at most
    // 240 (it scrolls beyond that).
    static double menuHeight(double rowsHeight);
};

}  // namespace nelvo
