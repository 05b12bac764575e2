/*
 * Flows items into rows with a single routine, arrange, which either only measures the height or
 * also places the items. heightForWidth uses the measuring run and setGeometry the placing one, so
 * the height asked for and the height used follow the same rules. The layout owns its items; their
 * widgets are deleted only by clear.
 */
#include "design_system/display/wrap_layout.h"

#include <QWidget>

#include <utility>
#include <vector>

namespace nelvo {

WrapLayout::WrapLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), horizontal_(horizontalSpacing), vertical_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void WrapLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* WrapLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* WrapLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int WrapLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const {
    return minimumSize();
}

// Wide enough for the widest single item, since the others can wrap below it.
QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

void WrapLayout::clear() {
    // Each item leaves the list before its widget is deleted, so the layout no longer holds an
    // item for a dying widget.
    while (QLayoutItem* item = takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

int WrapLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = area.y();
    int rowHeight = 0;
    // The items of the row being filled, placed once the row is known to be complete.
    std::vector<std::pair<QLayoutItem*, QRect>> row;
    const auto placeRow = [&](int rowWidth) {
        const int room = qMax(0, area.width() - rowWidth);
        // End alignment wins when centring is set too. The shift is mirrored right to left, where
        // rows fill from the right.
        const int shift = endAligned_ ? room : centred_ ? room / 2 : 0;
        for (auto& [item, geometry] : row) {
            item->setGeometry(geometry.translated(rtl ? -shift : shift, 0));
        }
        row.clear();
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // The minimum is applied last, so it wins over a smaller maximum.
        QSize hint = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
        hint.setWidth(qMin(hint.width(), qMax(0, area.width())));
        // An item whose text wraps is as tall as its text needs at the width it gets here; its
        // own hint assumes a width of its choosing, and a tile of fixed width came out cut.
        if (item->hasHeightForWidth()) {
            hint.setHeight(qMax(hint.height(), item->heightForWidth(hint.width())));
        }
        // The first item of a row never wraps, however wide. At width 100 and spacing 8, three
        // items of 40 put two in the first row (48 + 40 fits) and the third in the next (96 + 40
        // does not).
        if (x > 0 && x + hint.width() > area.width()) {
            if (apply) {
                // x already includes the spacing after the last item, which is not part of the
                // row's width.
                placeRow(x - horizontal_);
            }
            x = 0;
            y += rowHeight + vertical_;
            rowHeight = 0;
        }
        if (apply) {
            // QRect::right() is the last pixel inside, so the 1 gives the true edge: in an area
            // from 0 to 100, a first item of 40 starts at 60.
            const int left = rtl ? area.right() + 1 - x - hint.width() : area.x() + x;
            row.emplace_back(item, QRect(QPoint(left, y), hint));
        }
        x += hint.width() + horizontal_;
        rowHeight = qMax(rowHeight, hint.height());
    }
    if (apply) {
        // No later item wraps to complete the last row, so it is placed here.
        placeRow(x - horizontal_);
    }
    const QMargins m = contentsMargins();
    return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace nelvo
