/*
 * Maps a series of values to points in a box, joins them with a smooth curve and closes that curve
 * into a fillable area. The points feed both path builders, and the area is built on the finished
 * line, so its upper edge matches the line exactly. No state is kept between calls.
 */
#include "design_system/display/sparkline_geometry.h"

#include <algorithm>

namespace nelvo {

std::pair<double, double> SparklineGeometry::verticalRange(const std::vector<double>& values) {
    if (values.empty()) {
        return {-1, 1};
    }
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // Equal values have no spread, and the fixed margin keeps the range from being zero, which
    // points() divides by.
    const double margin = *hi != *lo ? 0.2 * (*hi - *lo) : 1.0;
    return {*lo - margin, *hi + margin};
}

std::vector<QPointF> SparklineGeometry::points(const std::vector<double>& values, QSizeF size) {
    std::vector<QPointF> out;
    if (!shows(values)) {
        return out;
    }
    const auto [lo, hi] = verticalRange(values);
    const double span = hi - lo;
    // At least 1 here, since shows() has turned away shorter series.
    const double last = static_cast<double>(values.size() - 1);
    out.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = size.width() * static_cast<double>(i) / last;
        // Flips the axis: values 0 and 10 span -2 to 12, so in a box 14 high they land at y 12 and
        // y 2.
        const double y = size.height() * (1.0 - (values[i] - lo) / span);
        out.emplace_back(x, y);
    }
    return out;
}

QPainterPath SparklineGeometry::linePath(const std::vector<QPointF>& points, double smoothness) {
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    path.moveTo(points.front());
    // Each segment leaves its start along the previous point's tangent and reaches its end along
    // its own, the tangent at a point being the direction from its neighbour before to its
    // neighbour after.
    QPointF carried(0, 0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF& prev = points[i - 1];
        const QPointF& cur = points[i];
        // The last point has no neighbour after it and stands in for its own.
        const QPointF& next = i + 1 < points.size() ? points[i + 1] : cur;
        const QPointF c1 = prev + carried;
        // Kept for the next segment's first control point, so both segments meet at this point
        // with the same tangent and no corner shows.
        carried = (next - prev) / 2.0 * smoothness;
        const QPointF c2 = cur - carried;
        path.cubicTo(c1, c2, cur);
    }
    return path;
}

QPainterPath SparklineGeometry::areaPath(const QPainterPath& line, const std::vector<QPointF>& points,
                                         double height) {
    QPainterPath area = line;
    if (points.empty()) {
        return area;
    }
    // Drops to the bottom under the last point and returns under the first, so `points` must be
    // those the line was made from.
    area.lineTo(points.back().x(), height);
    area.lineTo(points.front().x(), height);
    area.closeSubpath();
    return area;
}

}  // namespace nelvo
