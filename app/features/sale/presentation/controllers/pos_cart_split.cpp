/*
 * Maps the expand value to catalogue sizes, and drags and releases back to that value.
 * layoutNarrow must run on a layout change before dragUpdate, which divides by the extents it
 * stored.
 */
#include "features/sale/presentation/controllers/pos_cart_split.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nelvo {

namespace {

constexpr std::array<double, 3> kStops{-1.0, 0.0, 1.0};
constexpr double kCartMinHeight = 168;
constexpr double kGap = 16;

}  // namespace

PosCartSplit::NarrowGeometry PosCartSplit::layoutNarrow(double height, double v) {
    NarrowGeometry g;
    g.restHeight = 0.6 * height;
    // The guard keeps the clamp's lower bound below its upper one. A height of 1000 gives 600 at
    // rest and 1000 - 16 - 168 = 816 collapsed.
    g.collapsedHeight =
        height > 0 ? std::clamp(height - kGap - kCartMinHeight, g.restHeight, height) : g.restHeight;
    if (g.restHeight > 0) {
        restExtent_ = g.restHeight;
    }
    // A short column, such as 400, has no collapse range (both 240), so the previous extent is
    // kept.
    if (g.collapsedHeight - g.restHeight > 0) {
        collapseExtent_ = g.collapsedHeight - g.restHeight;
    }
    // With 600 and 816, v = 0.5 gives 300 and v = -0.5 gives 708.
    g.catalogueHeight =
        v > 0 ? g.restHeight * (1 - std::clamp(v, 0.0, 1.0))
              : (g.restHeight - g.collapsedHeight) * std::clamp(v + 1, 0.0, 1.0) + g.collapsedHeight;
    return g;
}

double PosCartSplit::wideCatalogueWidth(double width, double v) {
    const double full = 0.6 * width;
    return std::clamp((1 - v) * full, 0.0, full);
}

double PosCartSplit::dragUpdate(double v, double dy) const {
    double divisor = v >= 0 ? restExtent_ : collapseExtent_;
    if (!(divisor > 0)) {
        divisor = 1;
    }
    return std::clamp(v - dy / divisor, -1.0, 1.0);
}

double PosCartSplit::releaseTarget(double v, double velocity) {
    if (std::fabs(velocity) <= kFlingVelocity) {
        double best = kStops.front();
        for (double stop : kStops) {
            // Strictly nearer only, so a tie keeps the lower stop.
            if (std::fabs(stop - v) < std::fabs(best - v)) {
                best = stop;
            }
        }
        return best;
    }
    if (velocity > 0) {
        for (auto it = kStops.rbegin(); it != kStops.rend(); ++it) {
            // The margin stops a fling from choosing the stop it starts on: from 0 downwards it
            // goes to -1.
            if (*it < v - 0.001) {
                return *it;
            }
        }
        return -1;
    }
    for (double stop : kStops) {
        if (stop > v + 0.001) {
            return stop;
        }
    }
    return 1;
}

int PosCartSplit::animationMs(double from, double to) {
    // From 0 to 1 is half the range, so 160 ms.
    return static_cast<int>(std::lround(kFullRangeMs * std::fabs(to - from) / 2.0));
}

}  // namespace nelvo
