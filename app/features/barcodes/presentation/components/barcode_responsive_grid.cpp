/*
 * Places fields row by row in equal columns whose number follows from the available width.
 * Measuring and placing share one routine, so the height promised to the parent and the height
 * used come from the same arithmetic. The layout owns its items until takeAt hands them back.
 */
#include "features/barcodes/presentation/components/barcode_responsive_grid.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace nelvo {

int BarcodeResponsiveGrid::columnsFor(int width) {
    return width >= 1000 ? 3 : width >= 640 ? 2 : 1;
}

int BarcodeResponsiveGrid::fieldWidth(int width) {
    const int columns = columnsFor(width);
    // The gaps come off before the division: 1000 wide gives (1000 - 24) / 3 = 325, and the
    // leftover pixel stays at the end of the row.
    return columns == 1 ? width : (width - (columns - 1) * kSpacing) / columns;
}

BarcodeResponsiveGrid::BarcodeResponsiveGrid(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

BarcodeResponsiveGrid::~BarcodeResponsiveGrid() {
    // takeAt returns null on an empty list, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void BarcodeResponsiveGrid::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* BarcodeResponsiveGrid::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* BarcodeResponsiveGrid::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize BarcodeResponsiveGrid::sizeHint() const {
    return {320, heightForWidth(320)};
}

QSize BarcodeResponsiveGrid::minimumSize() const {
    return {200, 0};
}

int BarcodeResponsiveGrid::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void BarcodeResponsiveGrid::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int BarcodeResponsiveGrid::arrange(const QRect& rect, bool apply) const {
    const int columns = columnsFor(rect.width());
    const int width = fieldWidth(rect.width());
    int y = rect.y();
    int rowHeight = 0;
    int column = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        // isHidden is true only for widgets hidden explicitly, so fields are still counted before
        // their window is shown. A hidden field leaves no empty cell.
        if (item->widget() && item->widget()->isHidden()) {
            continue;
        }
        // The row breaks when another visible field arrives, not after the last one, so a full
        // final row adds no trailing gap.
        if (column == columns) {
            y += rowHeight + kSpacing;
            rowHeight = 0;
            column = 0;
        }
        const int height =
            item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        if (apply) {
            const int x = rect.x() + column * (width + kSpacing);
            // Follows the layout direction: the first field sits at the start of the row.
            const QRect cell(x, y, width, height);
            item->setGeometry(QStyle::visualRect(
                parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight, rect, cell));
        }
        rowHeight = std::max(rowHeight, height);
        ++column;
        ++shown;
    }
    // Rows of 40 and 60 give 40 + 12 + 60 = 112. Taking off rect.y() makes the result independent
    // of where the layout sits.
    return shown == 0 ? 0 : y + rowHeight - rect.y();
}

}  // namespace nelvo
