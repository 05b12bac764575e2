#include "features/analytics/presentation/widgets/spinning_refresh_button.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace nelvo {

SpinningRefreshButton::SpinningRefreshButton(const QString& name, const QString& tooltip, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(name);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
}

void SpinningRefreshButton::startSpinning() {
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setStartValue(0.0);
        animation_->setEndValue(360.0);
        animation_->setDuration(900);
        animation_->setLoopCount(-1);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            angle_ = value.toDouble();
            update();
        });
    }
    if (animation_->state() != QAbstractAnimation::Running) {
        animation_->start();
    }
}

void SpinningRefreshButton::stopSpinning() {
    if (animation_) {
        animation_->stop();
    }
    angle_ = 0;
    update();
}

bool SpinningRefreshButton::isSpinning() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

void SpinningRefreshButton::setOnGradient(bool onGradient) {
    onGradient_ = onGradient;
    update();
}

void SpinningRefreshButton::paintEvent(QPaintEvent*) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = onGradient_ ? QColor(Qt::white) : QColor::fromRgba(tokens.brand);
    QColor back = ink;
    back.setAlphaF(onGradient_ ? (underMouse() ? 0.30 : 0.20) : (underMouse() ? 0.18 : 0.10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 12, 12);
    painter.translate(rect().center());
    painter.rotate(angle_);
    const QPixmap icon = tintedIcon(nelvoIcon(NelvoIconName::refresh), ink, QSize(20, 20)).pixmap(20, 20);
    painter.drawPixmap(QPoint(-10, -10), icon);
}

}  // namespace nelvo
