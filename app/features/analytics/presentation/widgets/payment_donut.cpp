/*
 * Draws a ring of coloured shares with two lines of text in its hole, and tells a callback which
 * share the pointer is on. Painting and hit testing both start from ring() and totalOf() and walk
 * the sections in the same order, so a change to the geometry or the angles in one has to be made
 * in the other. Mouse moves go through sectionAt() to touch(), which stores the index that
 * paintEvent() uses to enlarge a section.
 */
#include "features/analytics/presentation/widgets/payment_donut.h"

#include "design_system/theme/nelvo_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nelvo {
namespace {

// Part of the radius taken by the ring: a radius of 100 gives a band 26 wide around a hole of
// radius 74.
constexpr double kThicknessShare = 0.26;
constexpr double kTouchedGrowth = 6;

// Negative values count as zero here and in both loops over the sections, so the spans still add
// up to 360 degrees.
double totalOf(const std::vector<PaymentDonut::Section>& sections) {
    double total = 0;
    for (const auto& section : sections) {
        total += std::max(0.0, section.value);
    }
    return total;
}

}  // namespace

PaymentDonut::PaymentDonut(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("paymentsDonut"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would do
    // nothing.
    setMouseTracking(true);
    setMinimumSize(180, 180);
}

void PaymentDonut::setSections(std::vector<Section> sections) {
    sections_ = std::move(sections);
    // An old index could point past the new sections. The reset does not call onTouched_.
    touched_ = -1;
    update();
}

void PaymentDonut::setCentre(const QString& top, const QString& bottom) {
    top_ = top;
    bottom_ = bottom;
    update();
}

QRectF PaymentDonut::ring() const {
    // Leaves room for the growth on both sides, plus 2 pixels each: a 200 by 200 widget gets a
    // ring of side 184, starting at 8.
    const double side = std::min(width(), height()) - 2 * kTouchedGrowth - 4;
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

int PaymentDonut::sectionAt(const QPointF& point) const {
    const QRectF outer = ring();
    const QPointF centre = outer.center();
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    const double distance = std::hypot(dx, dy);
    const double radius = outer.width() / 2;
    // With a radius of 92, distances from about 68 to 98 count. The outer margin covers the
    // enlarged section, and applies to the others too.
    if (distance > radius + kTouchedGrowth || distance < radius * (1 - kThicknessShare)) {
        return -1;
    }
    const double total = totalOf(sections_);
    if (total <= 0) {
        return -1;
    }
    // Clockwise from the top, in degrees 0..360.
    double angle = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    if (angle < 0) {
        angle += 360;
    }
    double start = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const double span = 360 * std::max(0.0, sections_[i].value) / total;
        // The end is exclusive, so a shared edge belongs to the later section: values 1 and 3 span
        // 0 to 90 and 90 to 360, and 90 degrees gives index 1. An empty section never matches.
        if (angle >= start && angle < start + span) {
            return int(i);
        }
        start += span;
    }
    return -1;
}

void PaymentDonut::touch(int index) {
    // Moves within one section stop here, without a repaint or a callback.
    if (index == touched_) {
        return;
    }
    touched_ = index;
    update();
    if (onTouched_) {
        onTouched_(index);
    }
}

void PaymentDonut::mouseMoveEvent(QMouseEvent* event) {
    touch(sectionAt(event->position()));
}

void PaymentDonut::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    touch(-1);
}

void PaymentDonut::paintEvent(QPaintEvent*) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = ring();
    const double thickness = outer.width() / 2 * kThicknessShare;
    const double total = totalOf(sections_);
    auto drawArc = [&](double startDegrees, double spanDegrees, QColor colour, double growth) {
        const QRectF box = outer.adjusted(-growth, -growth, growth, growth);
        const double width = thickness + growth;
        QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        // The pen is centred on its path, hence the inset by half its width. Box and pen grow by
        // the same amount, so a touched section extends outwards while its inner edge stays put.
        const QRectF path = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
        // Qt counts from three o'clock, anticlockwise, in sixteenths of a degree.
        painter.drawArc(path, int(std::lround((90 - startDegrees) * 16)),
                        int(std::lround(-spanDegrees * 16)));
    };
    if (total <= 0) {
        drawArc(0, 360, QColor::fromRgba(tokens.surfaceMuted), 0);
    } else {
        double start = 0;
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            const double span = 360 * std::max(0.0, sections_[i].value) / total;
            if (span > 0) {
                drawArc(start, span, QColor::fromRgba(sections_[i].colour),
                        int(i) == touched_ ? kTouchedGrowth : 0);
            }
            start += span;
        }
    }
    const QRectF hole = outer.adjusted(thickness, thickness, -thickness, -thickness);
    QFont big = font();
    big.setPixelSize(std::max(11, int(hole.width() / 8)));
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(QColor::fromRgba(tokens.textPrimary));
    const QRectF upper(hole.left() + 4, hole.center().y() - big.pixelSize() - 2, hole.width() - 8,
                       big.pixelSize() + 4);
    painter.drawText(upper, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(top_, Qt::ElideRight, int(upper.width())));
    QFont small = font();
    small.setPixelSize(std::max(10, int(hole.width() / 11)));
    painter.setFont(small);
    painter.setPen(QColor::fromRgba(tokens.textMuted));
    painter.drawText(QRectF(hole.left(), hole.center().y() + 4, hole.width(), small.pixelSize() + 4),
                     Qt::AlignCenter, bottom_);
}

}  // namespace nelvo
