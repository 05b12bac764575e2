/*
 * Paints a loading placeholder whose blocks are lit by a band moving from left to right. An
 * endless animation writes phase_ from 0 to 1 and asks for a repaint, and paintEvent turns that
 * phase into a gradient. Showing the widget starts the animation and hiding it stops it, so a
 * hidden skeleton causes no repaints.
 */
#include "features/customers/presentation/widgets/customers_skeleton.h"

#include "design_system/theme/nelvo_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace nelvo {

CustomersSkeleton::CustomersSkeleton(QWidget* parent) : QWidget(parent), sweep_(new QVariantAnimation(this)) {
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(1400);
    sweep_->setLoopCount(-1);
    connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        phase_ = value.toReal();
        update();
    });
}

void CustomersSkeleton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sweep_->start();
}

void CustomersSkeleton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    sweep_->stop();
}

void CustomersSkeleton::paintEvent(QPaintEvent*) {
    const bool dark = NelvoTheme::current().tokens.isDark;
    const QColor base = dark ? QColor(0x2A, 0x2F, 0x3A) : QColor(0xE5, 0xE7, 0xEB);
    const QColor light = dark ? QColor(0x3A, 0x40, 0x4D) : QColor(0xF3, 0xF4, 0xF6);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath blocks;
    const int margin = 16;
    const int w = width() - 2 * margin;
    // The two upper blocks share the width less a gap of 12: a widget 400 wide gives w = 368 and
    // half = 178.
    const int half = (w - 12) / 2;
    blocks.addRoundedRect(QRectF(margin, 8, half, 72), 14, 14);
    blocks.addRoundedRect(QRectF(margin + half + 12, 8, half, 72), 14, 14);
    blocks.addRoundedRect(QRectF(margin, 92, w, 72), 14, 14);
    int y = 180;
    // Cards that start below the widget are skipped: at height 400 the loop draws those at 180,
    // 276 and 372.
    for (int i = 0; i < 6 && y < height(); ++i, y += 96) {
        const QRectF card(margin, y, w, 88);
        blocks.addEllipse(QRectF(card.left() + 14, card.top() + 14, 40, 40));
        blocks.addRoundedRect(QRectF(card.left() + 68, card.top() + 16, w * 0.4, 12), 6, 6);
        blocks.addRoundedRect(QRectF(card.left() + 68, card.top() + 36, w * 0.25, 10), 5, 5);
        blocks.addRoundedRect(QRectF(card.left() + 68, card.top() + 58, 90, 18), 9, 9);
        blocks.addRoundedRect(QRectF(card.left() + 166, card.top() + 58, 90, 18), 9, 9);
        blocks.addRoundedRect(QRectF(card.right() - 32, card.center().y() - 8, 16, 16), 4, 4);
    }
    QLinearGradient band(0, 0, width(), 0);
    const qreal at = phase_;
    band.setColorAt(0.0, base);
    // The band reaches 0.15 to both sides, clamped to the 0 to 1 range of gradient stops. At phase
    // 0.5 and width 400 it brightens from 140, peaks at 200 and fades out by 260.
    band.setColorAt(std::max(0.0, at - 0.15), base);
    band.setColorAt(at, light);
    band.setColorAt(std::min(1.0, at + 0.15), base);
    band.setColorAt(1.0, base);
    p.fillPath(blocks, band);
}

}  // namespace nelvo
