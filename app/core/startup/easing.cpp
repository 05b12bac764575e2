#include "core/startup/easing.h"

#include <algorithm>
#include <cmath>

namespace nelvo::easing {

namespace {

// A cubic Bezier timing curve through (0,0), (x1,y1), (x2,y2), (1,1), solved for x by bisection.
double cubicBezier(double x1, double y1, double x2, double y2, double t) {
    auto coordinate = [](double a, double b, double m) {
        return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
    };
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        if (coordinate(x1, x2, mid) < t) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return coordinate(y1, y2, (lo + hi) / 2);
}

double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

}  // namespace

double easeInOutCubic(double t) {
    return cubicBezier(0.645, 0.045, 0.355, 1.0, clamp01(t));
}
double easeOutCubic(double t) {
    return cubicBezier(0.215, 0.61, 0.355, 1.0, clamp01(t));
}
double easeInCubic(double t) {
    return cubicBezier(0.55, 0.055, 0.675, 0.19, clamp01(t));
}
double easeOut(double t) {
    return cubicBezier(0.0, 0.0, 0.58, 1.0, clamp01(t));
}
double easeInOut(double t) {
    return cubicBezier(0.42, 0.0, 0.58, 1.0, clamp01(t));
}
double easeOutBack(double t) {
    return cubicBezier(0.175, 0.885, 0.32, 1.275, clamp01(t));
}

double intervalProgress(double t, double begin, double end) {
    if (t <= begin) {
        return 0.0;
    }
    if (t >= end) {
        return 1.0;
    }
    return (t - begin) / (end - begin);
}

}  // namespace nelvo::easing
