/*
 * Places, finds and paints rows by multiplying and dividing by one row height, with the vertical
 * scroll bar's value as the pixel offset. updateGeometries sets the scroll range from the row
 * count, and painting, hit tests and scrolling all work from that offset. The range must therefore
 * be renewed whenever the rows or the viewport change, as reset and resizeEvent do.
 */
#include "design_system/display/uniform_row_list_view.h"

#include "design_system/display/scroll_value_showing.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace nelvo {

UniformRowListView::UniformRowListView(QWidget* parent) : QAbstractItemView(parent) {
    setSelectionMode(NoSelection);
    // Offsets are in pixels throughout; a scroll value counted in rows would break the arithmetic.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));
}

void UniformRowListView::setRowHeight(int height) {
    // Row height is a divisor in several methods, so it never drops below 1. The scroll range
    // follows at the next updateGeometries.
    rowHeight_ = std::max(1, height);
    verticalScrollBar()->setSingleStep(std::max(1, rowHeight_ / 4));
}

void UniformRowListView::setTrailingSpace(int space) {
    trailingSpace_ = std::max(0, space);
}

int UniformRowListView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int UniformRowListView::verticalOffset() const {
    return verticalScrollBar()->value();
}

std::pair<int, int> UniformRowListView::visibleRows() const {
    const int count = rowCount();
    if (count == 0) {
        return {0, -1};
    }
    const qint64 top = verticalOffset();
    // The last pixel inside the viewport: with rows of 20, offset 30 and height 40, pixels 30 to
    // 69 give rows 1 to 3.
    const qint64 bottom = top + viewport()->height() - 1;
    const int first = int(std::min<qint64>(count - 1, top / rowHeight_));
    const int last = int(std::min<qint64>(count - 1, bottom / rowHeight_));
    return {first, last};
}

QRect UniformRowListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.row() >= rowCount()) {
        return {};
    }
    // Worked out in 64 bits, because row times height can exceed an int in a very long list.
    const qint64 y = qint64(index.row()) * rowHeight_ - verticalOffset();
    // Half the int range leaves room to add a width or height to a far-off row's position without
    // overflow.
    return {0, int(std::clamp<qint64>(y, INT_MIN / 2, INT_MAX / 2)), viewport()->width(), rowHeight_};
}

QModelIndex UniformRowListView::indexAt(const QPoint& point) const {
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) {
        return {};
    }
    // A point below the last row, including the trailing space, gives an invalid index.
    const qint64 row = (qint64(point.y()) + verticalOffset()) / rowHeight_;
    return row < rowCount() ? model()->index(int(row), 0, rootIndex()) : QModelIndex();
}

void UniformRowListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) {
        return;
    }
    const qint64 top = qint64(index.row()) * rowHeight_;
    QScrollBar* bar = verticalScrollBar();
    const qint64 value = scrollValueShowing(top, top + rowHeight_, bar->value(), viewport()->height(), hint);
    // Centring a row near either end can ask for a value outside the range, hence the clamp.
    bar->setValue(int(std::clamp<qint64>(value, 0, bar->maximum())));
}

void UniformRowListView::reset() {
    QAbstractItemView::reset();
    // The base class lays out on a later turn; until then a paint would place the new rows by the
    // old scroll range, past the end of a list that just narrowed.
    updateGeometries();
}

QModelIndex UniformRowListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rowCount();
    if (count == 0) {
        return {};
    }
    // With no current row, movement counts from row 0, so MoveDown then goes to row 1.
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    // Whole rows that fit, but at least one, so paging still moves when a row is taller than the
    // viewport.
    const int page = std::max(1, viewport()->height() / rowHeight_);
    int row = current;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            row = current - 1;
            break;
        case MoveDown:
        case MoveNext:
            row = current + 1;
            break;
        case MovePageUp:
            row = current - page;
            break;
        case MovePageDown:
            row = current + page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;
    }
    // Movement stops at the first and last rows and does not wrap round.
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void UniformRowListView::updateGeometries() {
    const int rows = rowCount();
    // Trailing space counts only when there are rows: ten rows of 20 with 8 after them make 208,
    // so a viewport 100 high scrolls to 108. An empty list does not scroll.
    const qint64 content = rows > 0 ? qint64(rows) * rowHeight_ + trailingSpace_ : 0;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, int(std::clamp<qint64>(content - viewport()->height(), 0, INT_MAX)));
    QAbstractItemView::updateGeometries();
}

void UniformRowListView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    // The largest scroll value depends on the viewport's height, so a resize has to renew it.
    updateGeometries();
}

void UniformRowListView::paintEvent(QPaintEvent* event) {
    const auto [first, last] = visibleRows();
    if (first > last) {
        return;
    }
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Taken from the cursor's position at paint time, so the highlight is right after the rows
    // scroll under a still mouse.
    const QModelIndex hovered =
        viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        // Skips visible rows outside the area being repainted.
        if (!option.rect.intersects(event->rect())) {
            continue;
        }
        // One option object serves all the rows, so both flags are set or cleared for each;
        // otherwise a row would inherit them from the one before.
        option.state.setFlag(QStyle::State_MouseOver, index == hovered);
        option.state.setFlag(QStyle::State_HasFocus, hasFocus() && index == currentIndex());
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

}  // namespace nelvo
