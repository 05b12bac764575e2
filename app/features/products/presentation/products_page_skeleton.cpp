/*
 * Paints placeholder shapes where the page's content will appear and sweeps a light band across
 * them. A timer advances phase_ and asks for a repaint, and paintEvent() derives the band's
 * position from it. The timer runs only between show and hide, so a hidden skeleton costs no
 * repaints.
 */
#include "features/products/presentation/products_page_skeleton.h"

#include "design_system/theme/nelvo_theme.h"
#include "features/products/domain/products_catalogue_filter.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace nelvo {

ProductsPageSkeleton::ProductsPageSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("productsSkeleton"));
    timer_.setInterval(40);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Steps of 40 every 40 ms take phase_ from 0 to 1160 and back to 0, one sweep in 30 ticks.
        phase_ = (phase_ + 40) % 1200;
        update();
    });
}

void ProductsPageSkeleton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bar = QColor::fromRgba(NelvoTheme::current().colorScheme.surfaceContainerHighest);
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    const int w = width() - 32;
    // Three cards leave two gaps of 12, hence 24: a width of 1000 gives w = 968 and cards 314
    // wide.
    const int third = (w - 24) / 3;
    for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRect(16 + i * (third + 12), 8, third, 86), 14, 14);
    }
    p.drawRoundedRect(QRect(16, 110, w, 44), 12, 12);
    for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRect(16 + i * 128, 166, 116, 30), 15, 15);
    }
    const int columns = productsGridColumns(w);
    const int tile = (w - 12 * (columns - 1)) / columns;
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < columns; ++c) {
            p.drawRoundedRect(QRect(16 + c * (tile + 12), 214 + row * 212, tile, 200), 14, 14);
        }
    }
    QLinearGradient band(QPointF(0, 0), QPointF(width(), 0));
    const double at = double(phase_) / 1200.0;
    QColor light(255, 255, 255, 0);
    QColor shine(255, 255, 255, NelvoTheme::current().brightness() == Brightness::dark ? 18 : 70);
    // Gradient stops must lie between 0 and 1, so the band's edges are clamped near both ends. At
    // phase 0 the shine replaces the transparent stop at 0.
    band.setColorAt(std::max(0.0, at - 0.15), light);
    band.setColorAt(at, shine);
    band.setColorAt(std::min(1.0, at + 0.15), light);
    p.fillRect(rect(), band);
}

}  // namespace nelvo
