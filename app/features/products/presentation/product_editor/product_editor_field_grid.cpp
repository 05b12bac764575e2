/*
 * Lays child items out in a grid whose height depends on its width. One routine, arrange, works in
 * two modes: a dry run that only measures, used by heightForWidth and through it by both size
 * hints, and a real run from setGeometry that also places the items. Sharing it makes the height
 * reported for a width match the height laid out. The last width laid out is remembered so the
 * hints can answer for it; before the first layout they use the widest item.
 */
#include "features/products/presentation/product_editor/product_editor_field_grid.h"

#include <QWidget>

#include <algorithm>

namespace nelvo {

int ProductEditorFieldGrid::columnsFor(int width) {
    if (width >= 1100) {
        return 3;
    }
    return width >= 720 ? 2 : 1;
}

ProductEditorFieldGrid::ProductEditorFieldGrid(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

ProductEditorFieldGrid::~ProductEditorFieldGrid() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void ProductEditorFieldGrid::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* ProductEditorFieldGrid::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* ProductEditorFieldGrid::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int ProductEditorFieldGrid::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ProductEditorFieldGrid::sizeHint() const {
    int width = 0;
    for (QLayoutItem* item : items_) {
        width = std::max(width, item->sizeHint().width());
    }
    // Boxes around the grid size themselves by their hints: give the height at the width the grid
    // was last laid out at, so they leave no gap under it.
    return {width, heightForWidth(laidOutWidth_ > 0 ? laidOutWidth_ : width)};
}

QSize ProductEditorFieldGrid::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : items_) {
        width = std::max(width, item->minimumSize().width());
    }
    return {width, heightForWidth(laidOutWidth_ > 0 ? laidOutWidth_ : width)};
}

void ProductEditorFieldGrid::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
    // Runs on a change of width alone: telling the parent on each pass could set off one layout
    // after another.
    if (rect.width() != laidOutWidth_) {
        laidOutWidth_ = rect.width();
        // The hints changed with the width; the boxes around ask again.
        invalidate();
        if (QWidget* parent = parentWidget()) {
            parent->updateGeometry();
        }
    }
}

int ProductEditorFieldGrid::arrange(const QRect& rect, bool apply) const {
    const int columns = columnsFor(rect.width());
    // The gaps between columns come off first, then whole-pixel division: 1100 wide gives (1100 -
    // 24) / 3 = 358, and the 2 pixels left over stay unused at the end of the row.
    const int cell = columns == 1 ? rect.width() : (rect.width() - (columns - 1) * kGap) / columns;
    int y = rect.y();
    int column = 0;
    int rowHeight = 0;
    std::vector<QLayoutItem*> row;
    const auto finishRow = [&] {
        if (row.empty()) {
            return;
        }
        if (apply) {
            int x = rect.x();
            for (QLayoutItem* item : row) {
                const int height =
                    item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height();
                QRect box(x, y, cell, height);
                if (QWidget* widget = item->widget();
                    widget && widget->layoutDirection() == Qt::RightToLeft) {
                    // Mirrors the box inside the grid: at x 0 and width 732 the first cell covers
                    // 0 to 359 and moves to 372, the right-hand column.
                    box.moveLeft(rect.x() + rect.right() - box.right());
                }
                item->setGeometry(box);
                x += cell + kGap;
            }
        }
        y += rowHeight + kGap;
        row.clear();
        rowHeight = 0;
        column = 0;
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const int height = item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height();
        rowHeight = std::max(rowHeight, height);
        row.push_back(item);
        if (++column == columns) {
            finishRow();
        }
    }
    finishRow();
    // Each finished row added a gap below it, so the last one comes off: two rows of 40 give 104 -
    // 12 = 92. With no visible items the max turns -12 into 0.
    return std::max(0, y - rect.y() - kGap);
}

}  // namespace nelvo
