/*
 * Holds the painting and set-up steps shared by the marketplace's lists. The paint functions take
 * their colours from the current theme at each call, and they leave their pen, brush or font set
 * on the painter rather than restoring it.
 */
#include "features/marketplace/presentation/pages/marketplace_list_kit.h"

#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace nelvo {

QColor marketplaceRgb(QRgb value) {
    // fromRgba keeps the alpha byte, which QColor's own QRgb constructor ignores.
    return QColor::fromRgba(value);
}

QRect marketplaceVisual(const QRect& rect, const QRect& outer, bool rightToLeft) {
    if (!rightToLeft) {
        return rect;
    }
    QRect mirrored = rect;
    // The gap to outer's right edge becomes the gap to its left edge. With outer spanning 0 to 99
    // and a rect spanning 10 to 29, the new left is 0 + (99 - 29) = 70, so it spans 70 to 89.
    mirrored.moveLeft(outer.left() + (outer.right() - rect.right()));
    return mirrored;
}

void marketplacePaintCardFrame(QPainter* painter, const QRect& frame, bool hovered, qreal radius) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    paintCard(*painter, frame,
              CardLook{marketplaceRgb(hovered ? tokens.surfaceAlt : tokens.surface),
                       marketplaceRgb(tokens.border), radius, 1});
    // The rows go on drawing with the pen the frame leaves set.
    painter->setPen(QPen(marketplaceRgb(tokens.border), 1));
}

void marketplacePaintStatusBadge(QPainter* painter, const QRect& badge, const QString& text,
                                 const QColor& colour, const QFont& font) {
    QColor tint = colour;
    tint.setAlphaF(0.12);
    paintCard(*painter, badge, CardLook{tint, Qt::transparent, badge.height() / 2.0, 0});
    painter->setBrush(tint);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(badge, Qt::AlignCenter, text);
}

void marketplacePaintChips(QPainter* painter, const QStringList& chips, const QFont& font, const QRect& line,
                           const QRect& outer, bool rightToLeft) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const CardLook pill{marketplaceRgb(tokens.surfaceAlt), marketplaceRgb(tokens.border), 8, 1};
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(marketplaceRgb(tokens.textPrimary));
    int x = line.left();
    for (const QString& chip : chips) {
        const int width = metrics.horizontalAdvance(chip) + 20;
        if (x + width > line.right() + 1) {
            break;
        }
        const QRect shown = marketplaceVisual(QRect(x, line.top(), width, line.height()), outer, rightToLeft);
        paintCard(*painter, shown, pill);
        painter->drawText(shown, Qt::AlignCenter, chip);
        x += width + 8;
    }
    painter->setBrush(pill.fill);
}

void marketplaceStyleListView(QListView* view) {
    // Lets Qt measure one row and use its size for the others, so the delegate must give rows of
    // one height.
    view->setUniformItemSizes(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setMouseTracking(true);
    view->viewport()->setAttribute(Qt::WA_Hover);
    view->viewport()->setAutoFillBackground(false);
    view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

}  // namespace nelvo
