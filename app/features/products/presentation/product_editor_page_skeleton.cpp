/*
 * Paints a placeholder form whose bars shimmer. The constructor starts an endless animation that
 * writes its position into phase_ and asks for a repaint, and paintEvent turns that position into
 * the place of the light band, so painting itself changes no state.
 */
#include "features/products/presentation/product_editor_page_skeleton.h"

#include "design_system/theme/nelvo_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace nelvo {

ProductEditorPageSkeleton::ProductEditorPageSkeleton(QWidget* parent)
    : QWidget(parent), sweep_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("productEditorPageSkeleton"));
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(1200);
    sweep_->setLoopCount(-1);
    connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        phase_ = value.toDouble();
        update();
    });
    sweep_->start();
}

void ProductEditorPageSkeleton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = NelvoTheme::current().colorScheme;
    const QColor bar = QColor::fromRgba(scheme.surfaceContainerHighest);
    const QColor card = QColor::fromRgba(scheme.surfaceContainerLow);
    // Collects the bars in one path because they are drawn twice, first in their flat colour and
    // then under the band; they can only be drawn once the cards lie beneath them.
    QPainterPath shapes;
    const int left = 24;
    const int width = std::max(0, this->width() - 48);
    shapes.addRoundedRect(QRectF(left, 24, width * 0.35, 22), 8, 8);
    shapes.addRoundedRect(QRectF(left, 56, width * 0.55, 14), 7, 7);
    int top = 96;
    for (int i = 0; i < 3; ++i) {
        const QRectF box(left, top, width, 150);
        painter.setPen(Qt::NoPen);
        painter.setBrush(card);
        painter.drawRoundedRect(box, 14, 14);
        for (int line = 0; line < 3; ++line) {
            shapes.addRoundedRect(
                QRectF(left + 18, top + 22 + line * 40, (width - 36) * (line == 2 ? 0.6 : 1.0), 24), 8, 8);
        }
        top += 170;
    }
    painter.setBrush(bar);
    painter.drawPath(shapes);
    // The band that moves over the bars.
    const double x = -0.3 * this->width() + phase_ * 1.6 * this->width();
    // At a width of 400 the 120-wide band starts at -120 and ends the sweep at 520, so it is out
    // of sight at both ends and the loop restarts without a jump.
    QLinearGradient band(x, 0, x + 0.3 * this->width(), 0);
    QColor light(255, 255, 255, 0);
    band.setColorAt(0, light);
    light.setAlpha(90);
    band.setColorAt(0.5, light);
    light.setAlpha(0);
    band.setColorAt(1, light);
    painter.setBrush(band);
    painter.drawPath(shapes);
}

}  // namespace nelvo
