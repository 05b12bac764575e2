#include "features/marketplace/presentation/pages/marketplace_list_kit.h"

namespace nelvo {

QColor marketplaceRgb(QRgb value) {
    return QColor::fromRgba(value);
}

QRect marketplaceVisual(const QRect& rect, const QRect& outer, bool rightToLeft) {
    if (!rightToLeft) {
        return rect;
    }
    QRect mirrored = rect;
    mirrored.moveLeft(outer.left() + (outer.right() - rect.right()));
    return mirrored;
}

void marketplaceStyleListView(QListView* view) {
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
