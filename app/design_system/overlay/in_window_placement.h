#pragma once

#include <QRect>
#include <QSize>

namespace nelvo {

// Where a dialog shown inside its window stands: in the middle, as a sheet standing on the
// window's bottom edge, or as a side sheet at its end edge (the left one right to left).
struct InWindowPlacement {
    enum class Edge { none, bottom, end };
    Edge edge = Edge::none;
    // The widest the dialog may be; 0 leaves only the window's width as the bound.
    int maxWidth = 0;
    // The least share of the window's height a bottom sheet takes, however little its content needs.
    double minHeightShare = 0;
    // A centred dialog as large as this, as far as the window allows, however little it needs.
    QSize preferred{};
    // A press beside the dialog rejects it; otherwise such a press does nothing.
    bool pressBesideRejects = false;

    static InWindowPlacement centred(QSize preferred = {}) { return {Edge::none, 0, 0, preferred, false}; }
    static InWindowPlacement sheet(int maxWidth = 0, double minHeightShare = 0) {
        return {Edge::bottom, maxWidth, minHeightShare, {}, false};
    }
    static InWindowPlacement sideSheet(int width) { return {Edge::end, width, 0, {}, false}; }
    InWindowPlacement dismissedByPressBeside() const {
        InWindowPlacement copy = *this;
        copy.pressBesideRejects = true;
        return copy;
    }
};

// The gap kept between a dialog and the window's edges (a bottom sheet keeps it above itself only).
inline constexpr int kInWindowMargin = 24;

// The dialog's box inside a window area of `area`, for a dialog that would like `wanted`: never
// larger than the area less its margins, so no part of it is out of sight.
QRect inWindowDialogRect(QSize area, QSize wanted, const InWindowPlacement& placement,
                         bool rightToLeft = false);

}  // namespace nelvo
