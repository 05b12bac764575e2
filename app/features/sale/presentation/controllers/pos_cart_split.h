#pragma once

namespace nelvo {

// The split between catalogue and cart on the sale page. The expand value runs from -1 (cart at
// its smallest, narrow layout only) through 0 (at rest) to 1 (cart expanded, catalogue hidden).
class PosCartSplit {
public:
    static constexpr double kWideLayoutMinWidth = 840;
    static constexpr double kFlingVelocity = 500;
    static constexpr int kFullRangeMs = 320;

    static bool isWideLayout(double width) { return width >= kWideLayoutMinWidth; }

    struct NarrowGeometry {
        double restHeight = 0;       // A: catalogue height at rest
        double collapsedHeight = 0;  // F: catalogue height with the cart at its smallest
        double catalogueHeight = 0;  // h at the current value
    };
    // The narrow column for height `height` at value `v`; remembers the drag references.
    NarrowGeometry layoutNarrow(double height, double v);
    // The wide row's catalogue width at value `v` for a row `width` wide.
    static double wideCatalogueWidth(double width, double v);

    // A drag's new value from the vertical delta `dy` (positive downwards).
    double dragUpdate(double v, double dy) const;
    // Where a release with vertical velocity `velocity` (positive downwards) settles.
    static double releaseTarget(double v, double velocity);
    // How long the animation from `from` to `to` takes.
    static int animationMs(double from, double to);

    double restExtent() const { return restExtent_; }
    double collapseExtent() const { return collapseExtent_; }

private:
    double restExtent_ = 400;
    double collapseExtent_ = 200;
};

}  // namespace nelvo
