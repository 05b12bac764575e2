#pragma once

#include <QAbstractItemView>

#include <utility>

namespace nelvo {

// A one-column list whose rows share one height, placed by arithmetic: a reset or a scroll costs
// the same for 400,000 rows as for ten, nothing is worked out per row, and only the rows on screen
// are painted. Subclasses set the row height (and any space after the last row) and the delegate.
class UniformRowListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformRowListView(QWidget* parent = nullptr);

    int rowHeight() const { return rowHeight_; }
    // The rows [first, last] that show in the viewport now; first > last when none does.
    std::pair<int, int> visibleRows() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

protected:
    void setRowHeight(int height);
    void setTrailingSpace(int space);
    int rowCount() const;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    int rowHeight_ = 1;
    int trailingSpace_ = 0;
};

}  // namespace nelvo
