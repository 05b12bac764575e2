/*
 * Turns row numbers into tile rectangles and back by arithmetic on the column count, the row pitch
 * and the scroll value. contentRect gives a tile's place before scrolling, visualRect shifts it by
 * the bar's value, and indexAt does the reverse for a point. Painting, repainting after data
 * changes and keyboard moves all build on these. Whatever changes the tile height, the leading
 * band, the row count or the viewport must be followed by updateGeometries, which sets the scroll
 * range.
 */
#include "features/sale/presentation/widgets/pos_product_grid_view.h"

#include "design_system/display/scroll_value_showing.h"
#include "features/sale/presentation/controllers/pos_grid_tiles.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace nelvo {

PosProductGridView::PosProductGridView(QWidget* parent) : QAbstractItemView(parent) {
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(NoSelection);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    verticalScrollBar()->setSingleStep(rowPitch() / 4);
}

void PosProductGridView::setTiling(Tiling tiling, int tileHeight) {
    tiling_ = std::move(tiling);
    tileHeight_ = std::max(1, tileHeight);
    verticalScrollBar()->setSingleStep(rowPitch() / 4);
    updateGeometries();
    viewport()->update();
}

PosGridTiles PosProductGridView::tiles() const {
    // Worked out anew from the present viewport width on each call, so no cached column count can
    // go stale after a resize.
    return tiling_ ? tiling_(viewport()->width()) : PosGridTiles::forWidth(viewport()->width());
}

void PosProductGridView::setLeadingExtent(int extent) {
    if (extent == leadingExtent_)
        return;
    leadingExtent_ = std::max(0, extent);
    updateGeometries();
    viewport()->update();
}

int PosProductGridView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int PosProductGridView::columns() const {
    return tiles().columns;
}

int PosProductGridView::tileWidth() const {
    return tiles().tileWidth;
}

int PosProductGridView::gridRows() const {
    const int count = rowCount();
    const int perRow = columns();
    // Division rounded up, so a partly filled last line counts: 10 products in 4 columns give 13 /
    // 4 = 3 lines. The tiling must yield at least one column.
    return (count + perRow - 1) / perRow;
}

QRect PosProductGridView::contentRect(int row) const {
    const PosGridTiles tiles = this->tiles();
    const int column = row % tiles.columns;
    const int x = column * (tiles.tileWidth + PosGridTiles::kTileSpacing);
    const int y = leadingExtent_ + (row / tiles.columns) * rowPitch();
    // Right to left, column 0 sits at the right edge, so x is measured from there to the tile's
    // far side.
    const int left = isRightToLeft() ? viewport()->width() - x - tiles.tileWidth : x;
    return {left, y, tiles.tileWidth, tileHeight_};
}

int PosProductGridView::verticalOffset() const {
    return verticalScrollBar()->value();
}

QRect PosProductGridView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= rowCount())
        return {};
    return contentRect(index.row()).translated(0, -verticalOffset());
}

std::pair<int, int> PosProductGridView::visibleRows() const {
    const int count = rowCount();
    if (count == 0)
        return {0, -1};
    const int perRow = columns();
    const int top = verticalOffset() - leadingExtent_;
    const int bottom = top + viewport()->height();
    const int firstGridRow = std::max(0, top / rowPitch());
    const int lastGridRow = std::max(0, bottom / rowPitch());
    const int first = firstGridRow * perRow;
    const int last = std::min(count - 1, (lastGridRow + 1) * perRow - 1);
    return {first, last};
}

QModelIndex PosProductGridView::indexAt(const QPoint& point) const {
    const int count = rowCount();
    if (count == 0)
        return {};
    const int y = point.y() + verticalOffset() - leadingExtent_;
    // Points in the leading band or in the gap below a tile belong to no product.
    if (y < 0 || y % rowPitch() >= tileHeight_)
        return {};
    const PosGridTiles tiles = this->tiles();
    const int pitch = tiles.tileWidth + PosGridTiles::kTileSpacing;
    // Mirrors the point so that the column arithmetic below serves both directions; the -1 is
    // there because pixels run from 0 to width - 1.
    const int x = isRightToLeft() ? viewport()->width() - 1 - point.x() : point.x();
    // Rejects the gap beside a tile and the spare space after the last column. Without the column
    // check, a point there would map to the first tile of the next line.
    if (x < 0 || x % pitch >= tiles.tileWidth || x / pitch >= tiles.columns)
        return {};
    const int row = (y / rowPitch()) * tiles.columns + x / pitch;
    return row < count ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void PosProductGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect rect = contentRect(index.row());
    QScrollBar* bar = verticalScrollBar();
    // QRect::bottom() is the last pixel inside the tile, hence the + 1 for its end. The value is
    // clamped as 64-bit before it is narrowed to int.
    const qint64 value =
        scrollValueShowing(rect.top(), rect.bottom() + 1, bar->value(), viewport()->height(), hint);
    bar->setValue(int(std::clamp<qint64>(value, 0, bar->maximum())));
}

QModelIndex PosProductGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rowCount();
    if (count == 0)
        return {};
    // Without a current index, moves count from row 0, so the first step to the next product lands
    // on row 1.
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    const int perRow = columns();
    const int pageRows = std::max(1, viewport()->height() / rowPitch());
    // Left and right follow the screen: in a right-to-left layout the left key goes to the next
    // row number.
    const int towardsEnd = isRightToLeft() ? -1 : 1;
    int row = current;
    switch (action) {
        case MoveLeft:
            row = current - towardsEnd;
            break;
        case MoveRight:
            row = current + towardsEnd;
            break;
        case MovePrevious:
            row = current - 1;
            break;
        case MoveNext:
            row = current + 1;
            break;
        case MoveUp:
            row = current - perRow;
            break;
        case MoveDown:
            row = current + perRow;
            break;
        case MovePageUp:
            row = current - pageRows * perRow;
            break;
        case MovePageDown:
            row = current + pageRows * perRow;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
    }
    // Moves past either end stop at the first or last product: with 10 products in 4 columns, down
    // from row 7 aims at 11 and lands on 9.
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void PosProductGridView::updateGeometries() {
    const int rows = gridRows();
    // The last line has no gap below it, so one spacing comes off. Three lines of pitch 100 with
    // spacing 10 and a band of 60 make 350; a viewport of 300 then scrolls from 0 to 50. An empty
    // list has no content height at all, not even the band.
    const int content = rows > 0 ? leadingExtent_ + rows * rowPitch() - PosGridTiles::kTileSpacing : 0;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, content - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void PosProductGridView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void PosProductGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                     const QList<int>&) {
    const auto [first, last] = visibleRows();
    QRect changed;
    // Cutting the changed range to the visible one keeps a large change cheap; when they don't
    // overlap the loop never runs and nothing is repainted.
    for (int row = std::max(first, topLeft.row()); row <= std::min(last, bottomRight.row()); ++row) {
        changed |= visualRect(model()->index(row, 0, rootIndex()));
    }
    if (!changed.isEmpty()) {
        viewport()->update(changed);
    }
#if QT_CONFIG(accessibility)
    // The base class's dataChanged isn't called, so accessibility clients are told here, with the
    // full changed range and not just its visible part.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
#endif
}

void PosProductGridView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void PosProductGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const auto [first, last] = visibleRows();
    if (first > last)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The hovered tile is looked up from the cursor's position at paint time, so it stays right
    // when tiles scroll under a resting mouse.
    const QModelIndex hovered = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    const bool underMouse = viewport()->underMouse();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        if (!option.rect.intersects(event->rect()))
            continue;
        // One option object serves all tiles, so both flags must be set or cleared for each;
        // otherwise a highlight would carry over to the following tiles.
        option.state.setFlag(QStyle::State_MouseOver, underMouse && index == hovered);
        option.state.setFlag(QStyle::State_HasFocus, hasFocus() && index == currentIndex());
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

}  // namespace nelvo
