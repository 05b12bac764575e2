/*
 * Turns elapsed time into a complete animation frame, with no stored state, so the same time gives
 * the same frame. Interval bounds are fractions of the 2600 ms run: 0.04 and 0.34 stand for 104 ms
 * and 884 ms.
 */
#include "root/startup/splash_timeline.h"

#include "core/startup/easing.h"

#include <algorithm>

namespace nelvo {

namespace {

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

SplashFrame SplashTimeline::at(double elapsedMs) {
    using namespace easing;
    const double t = std::clamp(elapsedMs / kDurationMs, 0.0, 1.0);
    SplashFrame f;
    f.background = easeInOutCubic(t);
    f.logoOpacity = easeOut(intervalProgress(t, 0.04, 0.34));
    // The curve's result is not clamped, so an overshoot carries the scale past 1.0 before it
    // settles.
    f.logoScale = lerp(0.72, 1.0, easeOutBack(intervalProgress(t, 0.06, 0.58)));
    f.logoLift = lerp(18, 0, easeOutCubic(intervalProgress(t, 0.06, 0.46)));
    f.titleOpacity = easeOut(intervalProgress(t, 0.24, 0.58));
    f.titleLift = lerp(18, 0, easeOutCubic(intervalProgress(t, 0.24, 0.62)));
    f.metaOpacity = easeOut(intervalProgress(t, 0.38, 0.76));
    f.progress = std::clamp(easeInOutCubic(intervalProgress(t, 0.46, 0.94)), 0.0, 1.0);
    f.pulse = lerp(0.96, 1.045, easeInOut(intervalProgress(t, 0.46, 1.0)));
    f.orbMotion = easeInOut(t);
    return f;
}

int SplashTimeline::logoSize(double shortestSide) {
    // Limits are exclusive: 379 gives 88, 380 gives 104.
    if (shortestSide < 380) {
        return 88;
    }
    if (shortestSide < 520) {
        return 104;
    }
    if (shortestSide < 760) {
        return 126;
    }
    return 148;
}

}  // namespace nelvo
