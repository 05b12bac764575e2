/*
 * Paints a ring and a bar chart from plain value-and-colour sections. The ring's painting and its
 * hit test both walk the sections clockwise from twelve o'clock and must stay in step. Pointer
 * events go through the hit test to the touch callback, but the ring doesn't change its own
 * highlight: the owner has to answer with setHighlighted. Both charts paint nothing while no value
 * is positive.
 */
#include "features/customers/presentation/widgets/debt_charts.h"

#include "design_system/theme/nelvo_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <numeric>

namespace nelvo {

DebtRingChart::DebtRingChart(Style style, QWidget* parent) : QWidget(parent), style_(style) {
    // Without tracking, move events arrive only while a button is held, and hovering would go
    // unreported.
    setMouseTracking(true);
    // Room for the highlighted ring plus 4 pixels on each side: 2 * (28 + 52) + 8 = 168 with the
    // default style.
    setMinimumHeight(2 * (style_.centreSpace + style_.highlightedRadius) + 8);
}

void DebtRingChart::setSections(std::vector<DebtChartSection> sections) {
    sections_ = std::move(sections);
    update();
}

void DebtRingChart::setHighlighted(std::optional<int> index) {
    highlighted_ = index;
    update();
}

void DebtRingChart::setOnTouch(std::function<void(std::optional<int>)> onTouch) {
    onTouch_ = std::move(onTouch);
}

QSize DebtRingChart::sizeHint() const {
    const int side = 2 * (style_.centreSpace + style_.highlightedRadius) + 8;
    return {side, side};
}

// Tests the distance from the centre first, then the angle. Gaps are not cut out, so a point in a
// gap still belongs to a section.
std::optional<int> DebtRingChart::sectionAt(const QPointF& point) const {
    const double total = std::accumulate(sections_.begin(), sections_.end(), 0.0,
                                         [](double sum, const DebtChartSection& s) { return sum + s.value; });
    if (total <= 0.0) {
        return std::nullopt;
    }
    const QPointF centre = QRectF(rect()).center();
    const QPointF d = point - centre;
    const double distance = std::hypot(d.x(), d.y());
    // The outer limit is the highlighted radius even for an unlit section. With the default style
    // the ring reacts from 28 to 80 pixels, though an unlit section is drawn only to 72.
    if (distance < style_.centreSpace || distance > style_.centreSpace + style_.highlightedRadius) {
        return std::nullopt;
    }
    // Clockwise from twelve o'clock, as the sections are drawn.
    double angle = qRadiansToDegrees(std::atan2(d.x(), -d.y()));
    // atan2 gives -180 to 180: a point straight left of the centre comes out as -90 and becomes
    // 270.
    if (angle < 0) {
        angle += 360.0;
    }
    double from = 0.0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const double sweep = sections_[i].value / total * 360.0;
        // The half-open range gives a shared boundary to the later section, and a zero value has
        // an empty range that cannot match.
        if (angle >= from && angle < from + sweep) {
            return int(i);
        }
        from += sweep;
    }
    return std::nullopt;
}

void DebtRingChart::paintEvent(QPaintEvent*) {
    const double total = std::accumulate(sections_.begin(), sections_.end(), 0.0,
                                         [](double sum, const DebtChartSection& s) { return sum + s.value; });
    if (total <= 0.0) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const int visible = int(std::count_if(sections_.begin(), sections_.end(),
                                          [](const DebtChartSection& s) { return s.value > 0; }));
    // A lone section closes the full circle; a gap would cut a notch in it.
    const double gap = visible > 1 ? style_.gapDegrees : 0.0;
    double from = 0.0;
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const double sweep = sections_[i].value / total * 360.0;
        // Skipped sections keep their index, so the highlight and the hit test still count alike.
        if (sweep <= 0.0) {
            continue;
        }
        const bool lit = highlighted_ && *highlighted_ == int(i);
        const double outer = style_.centreSpace + (lit ? style_.highlightedRadius : style_.radius);
        const double inner = style_.centreSpace;
        // Qt counts angles anticlockwise from three o'clock.
        const double start = 90.0 - from - gap / 2.0;
        // Half the gap comes off each end, and a negative span runs clockwise. Values 1 and 3 give
        // sweeps of 90 and 270: with a gap of 2 the first starts at 89 and spans -88, the second
        // starts at -1 and spans -268.
        const double span = -(sweep - gap);
        QPainterPath path;
        const QRectF outerRect(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
        const QRectF innerRect(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
        path.arcMoveTo(outerRect, start);
        path.arcTo(outerRect, start, span);
        // The inner arc runs backwards so that the outline encloses a band and not a whole slice.
        path.arcTo(innerRect, start + span, -span);
        path.closeSubpath();
        p.fillPath(path, sections_[i].color);
        if (lit || (style_.showCountsAlways && sections_[i].value >= 1.0)) {
            const double middle = qDegreesToRadians(from + sweep / 2.0);
            const double r = (inner + outer) / 2.0;
            const QPointF at(centre.x() + r * std::sin(middle), centre.y() - r * std::cos(middle));
            p.setPen(Qt::white);
            p.drawText(QRectF(at.x() - 20, at.y() - 10, 40, 20), Qt::AlignCenter,
                       QString::number(qint64(sections_[i].value)));
        }
        from += sweep;
    }
}

void DebtRingChart::touch(std::optional<int> index) {
    // Compared with the highlight the owner last set, so movement within a lit section stays
    // silent.
    if (onTouch_ && index != highlighted_) {
        onTouch_(index);
    }
}

void DebtRingChart::mouseMoveEvent(QMouseEvent* event) {
    touch(sectionAt(event->position()));
}

void DebtRingChart::mousePressEvent(QMouseEvent* event) {
    touch(sectionAt(event->position()));
}

void DebtRingChart::mouseReleaseEvent(QMouseEvent*) {
    // Letting go reports none even with the pointer still on the ring; the next move reports the
    // section again.
    touch(std::nullopt);
}

void DebtRingChart::leaveEvent(QEvent*) {
    touch(std::nullopt);
}

DebtBarChart::DebtBarChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(180);
}

void DebtBarChart::setBars(std::vector<DebtChartSection> bars, std::vector<QString> labels) {
    bars_ = std::move(bars);
    labels_ = std::move(labels);
    update();
}

QSize DebtBarChart::sizeHint() const {
    return {320, 200};
}

void DebtBarChart::paintEvent(QPaintEvent*) {
    double largest = 0.0;
    for (const DebtChartSection& bar : bars_) {
        largest = std::max(largest, bar.value);
    }
    if (largest <= 0.0 || bars_.empty()) {
        return;
    }
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With a largest value of 500 the axis ends at 600, so the tallest bar fills five sixths of
    // the plot.
    const double top = largest * 1.2;
    // The 28 pixels at the bottom hold the labels, drawn 6 below the plot and 20 high.
    const QRectF plot = QRectF(rect()).adjusted(8, 8, -8, -28);
    p.setPen(QPen(QColor::fromRgba(tokens.border), 1, Qt::DashLine));
    for (int i = 0; i <= 4; ++i) {
        const double y = plot.bottom() - plot.height() * i / 4.0;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double slot = plot.width() / double(bars_.size());
    const double barWidth = std::min(36.0, slot * 0.55);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        // Right-to-left layouts mirror the slots; bar i keeps its colour and label.
        const std::size_t place = rtl ? bars_.size() - 1 - i : i;
        const double x = plot.left() + slot * double(place) + (slot - barWidth) / 2.0;
        const double h = plot.height() * bars_[i].value / top;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x, plot.bottom() - h, barWidth, h), 4, 4);
        p.fillPath(bar, bars_[i].color);
        // Bars beyond the last label are drawn without one.
        if (i < labels_.size()) {
            p.setPen(QColor::fromRgba(tokens.textSecondary));
            p.drawText(QRectF(plot.left() + slot * double(place), plot.bottom() + 6, slot, 20),
                       Qt::AlignCenter, labels_[i]);
        }
    }
}

}  // namespace nelvo
