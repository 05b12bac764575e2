/*
 * Draws a faint full ring with a brighter arc running round it clockwise, one turn a second. An
 * endless animation supplies the angle and asks for a repaint at each change; painting only reads
 * that angle, and the show and hide events start and stop the animation, so a hidden indicator
 * causes no repaints.
 */
#include "features/account/presentation/busy_indicator.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace nelvo {

BusyIndicator::BusyIndicator(int size, QWidget* parent)
    : QWidget(parent), turn_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(size, size);
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    turn_->setDuration(1000);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void BusyIndicator::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(QPen(toQColor(withOpacity(tokens.brand, 0.15)), 4));
    p.drawEllipse(ring);
    QPen arc(toQColor(tokens.brand), 4);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so the
    // minus sign makes the turn clockwise. After 250 ms the value is 90 and start is -1440, which
    // is six o'clock.
    const int start = static_cast<int>(-turn_->currentValue().toDouble() * 16);
    p.drawArc(ring, start, 100 * 16);
}

void BusyIndicator::showEvent(QShowEvent* event) {
    turn_->start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    turn_->stop();
    QWidget::hideEvent(event);
}

}  // namespace nelvo
