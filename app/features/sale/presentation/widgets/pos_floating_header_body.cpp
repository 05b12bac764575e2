/*
 * Places a header and a content widget by hand, without a layout, in one of two arrangements.
 * Scroll bar movements feed `state_`, which tells place() how many pixels of the header are
 * hidden; resizes and mode changes end in place() too. The header is a sibling of the content, so
 * it can overlap it.
 */
#include "features/sale/presentation/widgets/pos_floating_header_body.h"

#include "features/sale/presentation/widgets/pos_product_grid_view.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace nelvo {

PosFloatingHeaderBody::PosFloatingHeaderBody(QWidget* header, QWidget* content, QAbstractItemView* grid,
                                             int headerExtent, QWidget* parent)
    : QWidget(parent), header_(header), content_(content), grid_(grid), state_(headerExtent) {
    content_->setParent(this);
    header_->setParent(this);
    header_->setFixedHeight(headerExtent);
    header_->setAutoFillBackground(true);
    // Only this grid type can reserve a leading band; another view gets none.
    if (auto* tiles = qobject_cast<PosProductGridView*>(grid_)) {
        tiles->setLeadingExtent(headerExtent);
    }
    QScrollBar* bar = grid_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        state_.scrolledTo(value);
        place();
    });
    // A new list (or a new range) starts where the bar now stands.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
        if (bar->value() == 0) {
            state_.reset();
            place();
        }
    });
    place();
}

void PosFloatingHeaderBody::setFloating(bool floating) {
    if (floating == floating_)
        return;
    floating_ = floating;
    // Restarts the tracking from the current scroll position, as the grid may already be scrolled
    // when the header begins to float.
    state_.reset(grid_->verticalScrollBar()->value());
    place();
}

void PosFloatingHeaderBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void PosFloatingHeaderBody::place() {
    const int extent = state_.extent();
    if (floating_) {
        content_->setGeometry(0, 0, width(), height());
        // The grid's scroll bar stays in view beside the header.
        QScrollBar* bar = grid_->verticalScrollBar();
        const int barWidth = bar->isVisible() ? bar->width() : 0;
        const int headerWidth = width() - barWidth;
        const int left = layoutDirection() == Qt::RightToLeft ? barWidth : 0;
        // With an extent of 56 and 20 hidden, the header starts at y = -20 and 36 pixels remain in
        // view.
        header_->setGeometry(left, -state_.hidden(), headerWidth, extent);
        header_->setVisible(state_.hidden() < extent);
    } else {
        header_->setGeometry(0, 0, width(), extent);
        header_->setVisible(true);
        content_->setGeometry(0, extent, width(), std::max(0, height() - extent));
    }
    // Keeps the header on top, since the floating content covers the same area.
    header_->raise();
}

}  // namespace nelvo
