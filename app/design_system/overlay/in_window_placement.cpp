/*
 * Works out a dialog's box from sizes alone, one branch per edge. Each branch clamps width and
 * height to what the area leaves, so neither goes negative, even in an area smaller than the
 * margins.
 */
#include "design_system/overlay/in_window_placement.h"

#include <algorithm>

namespace nelvo {

QRect inWindowDialogRect(QSize area, QSize wanted, const InWindowPlacement& placement, bool rightToLeft) {
    const int areaWidth = std::max(0, area.width());
    const int areaHeight = std::max(0, area.height());
    const int capped = placement.maxWidth > 0 ? placement.maxWidth : areaWidth;
    switch (placement.edge) {
        case InWindowPlacement::Edge::bottom: {
            const int width = std::min(areaWidth, capped);
            const int most = std::max(0, areaHeight - kInWindowMargin);
            // In an area 1000 high with a share of 0.5 this is 500: content wanting 300 gets 500,
            // content wanting 2000 stops at 976.
            const int least = int(areaHeight * std::clamp(placement.minHeightShare, 0.0, 1.0));
            const int height = std::clamp(std::max(wanted.height(), least), 0, most);
            return {(areaWidth - width) / 2, areaHeight - height, width, height};
        }
        case InWindowPlacement::Edge::end: {
            const int width = std::clamp(capped, 0, std::max(0, areaWidth - 2 * kInWindowMargin));
            const int height = std::max(0, areaHeight - 2 * kInWindowMargin);
            // In an area 1000 wide with a width of 400, x is 576, or 24 right to left.
            const int x = rightToLeft ? kInWindowMargin : areaWidth - kInWindowMargin - width;
            return {x, kInWindowMargin, width, height};
        }
        case InWindowPlacement::Edge::none:
            break;
    }
    // The default preferred size is -1 by -1 and so enlarges nothing.
    wanted = wanted.expandedTo(placement.preferred);
    const int width =
        std::clamp(wanted.width(), 0, std::min(capped, std::max(0, areaWidth - 2 * kInWindowMargin)));
    const int height = std::clamp(wanted.height(), 0, std::max(0, areaHeight - 2 * kInWindowMargin));
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

}  // namespace nelvo
