/*
 * Turns widths into layout choices and size factors through pure functions, with no state kept
 * between calls.
 */
#include "features/shell/domain/shell_metrics.h"

#include <algorithm>

namespace nelvo {

namespace {

double widthFactor(double windowWidth, double low, double high) {
    // At 1140 the ratio is 0.95, which shellScale and searchTriggerScale keep while shellFont
    // raises it to 0.96.
    return std::clamp(windowWidth / 1200.0, low, high);
}

}  // namespace

ShellLayout shellLayoutFor(double width) {
    if (width < kShellCompactFrom) {
        return ShellLayout::mobile;
    }
    return width < kShellWideFrom ? ShellLayout::compact : ShellLayout::wide;
}

double shellScale(double windowWidth) {
    return widthFactor(windowWidth, 0.92, 1.08);
}

double shellFont(double size, double windowWidth) {
    return size * widthFactor(windowWidth, 0.96, 1.08);
}

double searchTriggerScale(double windowWidth) {
    return widthFactor(windowWidth, 0.94, 1.08);
}

TopBarParts topBarPartsFor(double barWidth, bool mobileLayout) {
    TopBarParts parts;
    parts.menuButton = mobileLayout;
    parts.mobileWidth = barWidth < kShellCompactFrom;
    // The two width flags never hold together. They follow the bar's own width, while mobileLayout
    // comes from the caller: an 800 wide bar outside the mobile layout is compactWidth and shows
    // the title and breadcrumbs, but neither nav buttons nor branch selector.
    parts.compactWidth = !parts.mobileWidth && barWidth < kShellWideFrom;
    parts.title = !mobileLayout && barWidth >= 780;
    parts.navButtons = !mobileLayout && barWidth >= 820;
    parts.branchSelector = !mobileLayout && barWidth >= 900;
    parts.breadcrumbs = !mobileLayout && barWidth >= 720;
    return parts;
}

}  // namespace nelvo
