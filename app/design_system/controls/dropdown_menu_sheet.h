#pragma once

#include "design_system/controls/nelvo_dropdown_item.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace nelvo {

// The open menu of a NelvoDropdown: its rows, painted, scrolling when they are taller than the
// sheet. A press on a row reports the row.
class DropdownMenuSheet final : public QWidget {
    Q_OBJECT

public:
    DropdownMenuSheet(QList<NelvoDropdownItem> items, std::optional<int> selected, QWidget* parent);

    // The height of all rows at `width`.
    double rowsHeight(double width) const;
    // The row at a point of the sheet, or none.
    std::optional<int> rowAt(QPoint position) const;
    QRectF rowRect(int index) const;
    std::optional<int> hoveredRow() const { return hovered_; }
    // Opacity and scale of the opening animation, from the top or bottom centre.
    void setAnimation(double opacity, double scale, bool fromBottom);

signals:
    void rowChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double rowHeight(int index, double width) const;
    double maxScroll() const;
    void layoutRows();

    QList<NelvoDropdownItem> items_;
    std::optional<int> selected_;
    std::optional<int> hovered_;
    QList<QRectF> rows_;  // in content coordinates (before scrolling)
    double scroll_ = 0;
    double opacity_ = 1;
    double scale_ = 1;
    bool fromBottom_ = false;
};

}  // namespace nelvo
