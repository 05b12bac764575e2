#pragma once

#include "features/sale/presentation/controllers/pos_grid_tiles.h"

#include <QAbstractItemView>

#include <functional>

namespace nelvo {

// The sale page's product grid: uniform tiles in as many columns as the tile rule gives, laid out
// by arithmetic alone. Nothing is computed per row when the model resets or the view scrolls, so a
// list of 100,000 products costs the same as one of ten; only the visible tiles are painted.
// Rows start below a leading band that the floating header of the page covers.
class PosProductGridView final : public QAbstractItemView {
    Q_OBJECT
public:
    explicit PosProductGridView(QWidget* parent = nullptr);

    // How tiles are laid out for the viewport's width, and their fixed height; by default the sale
    // grid's PosGridTiles rule.
    using Tiling = std::function<PosGridTiles(int width)>;
    void setTiling(Tiling tiling, int tileHeight);
    int tileHeight() const { return tileHeight_; }

    // The empty band above the first row, scrolled with the tiles.
    void setLeadingExtent(int extent);
    int leadingExtent() const { return leadingExtent_; }
    int columns() const;
    int tileWidth() const;
    // The rows [first, last] that show in the viewport now; first > last when none does.
    std::pair<int, int> visibleRows() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    // Rows added at the end of a list read on as it scrolls lengthen the scroll range.
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    // Cards read for pages beside the shown one change rows off screen: only the changed tiles on
    // screen are painted again, not the whole viewport.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    // The tile of `row` in content coordinates (before the scroll).
    QRect contentRect(int row) const;
    int rowCount() const;
    int gridRows() const;
    PosGridTiles tiles() const;
    int rowPitch() const { return tileHeight_ + PosGridTiles::kTileSpacing; }

    int leadingExtent_ = 0;
    Tiling tiling_;
    int tileHeight_ = PosGridTiles::kTileHeight;
};

}  // namespace nelvo
