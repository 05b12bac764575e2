#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <utility>
#include <vector>

namespace nelvo {

// The shape of a metric card's sparkline: the values left to right across the box, between the
// minimum and maximum widened by a margin (0.2 x the span, or 1 when all values are equal).
struct SparklineGeometry {
    static constexpr double kSmoothness = 0.35;

    // A sparkline needs more than one value.
    static bool shows(const std::vector<double>& values) { return values.size() > 1; }
    // The vertical range: minimum - margin to maximum + margin.
    static std::pair<double, double> verticalRange(const std::vector<double>& values);
    // The points in a box of `size` (y grows downward).
    static std::vector<QPointF> points(const std::vector<double>& values, QSizeF size);
    // The smoothed line through the points.
    static QPainterPath linePath(const std::vector<QPointF>& points, double smoothness = kSmoothness);
    // The area between the line and the bottom of the box.
    static QPainterPath areaPath(const QPainterPath& line, const std::vector<QPointF>& points, double height);
};

}  // namespace nelvo
