/*
 * Turns an arc by letting a looping animation write the current angle and ask for a repaint, which
 * reads that angle to place the arc. Showing the widget starts the animation and hiding it stops
 * it, so a hidden ring asks for no repaints.
 */
#include "design_system/display/progress_ring.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace nelvo {

ProgressRing::ProgressRing(int size, double strokeWidth, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), stroke_(strokeWidth), color_(color), spin_(new QVariantAnimation(this)) {
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("progress"));
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(1100);
    // A loop count of -1 repeats the turn until stop() is called.
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toDouble();
        update();
    });
}

bool ProgressRing::isSpinning() const {
    return spin_->state() == QAbstractAnimation::Running;
}

void ProgressRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    spin_->start();
}

void ProgressRing::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    spin_->stop();
}

void ProgressRing::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the outline it draws, so the box shrinks by half the stroke on each
    // side; otherwise the outer half would be clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(stroke_ / 2, stroke_ / 2, -stroke_ / 2, -stroke_ / 2);
    const QColor color = color_ ? *color_ : toQColor(NelvoTheme::current().tokens.brand);
    QColor track = color;
    track.setAlphaF(0.18);
    p.setPen(QPen(track, stroke_));
    p.drawEllipse(box);
    // Zero stands at three o'clock in Qt, so an angle_ of 0 starts the arc at 90 degrees, the top,
    // and an angle_ of 90 at three o'clock.
    p.setPen(QPen(color, stroke_, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles anticlockwise in sixteenths of a degree; the arc turns clockwise.
    p.drawArc(box, int((90.0 - angle_) * 16), -100 * 16);
}

}  // namespace nelvo
