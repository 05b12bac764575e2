#include "features/sale/presentation/controllers/pos_card_flip.h"
#include "features/sale/presentation/controllers/pos_floating_header.h"
#include "features/sale/presentation/controllers/pos_grid_tiles.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

struct HeaderStep {
    int scrollTo;
    int hidden;
};

// The header leaves with the tiles and comes back by as much as the cashier scrolls up, from any
// depth; near the top it never hides more than the content scrolled.
TEST(PosFloatingHeaderTest, LeavesWithTheTilesAndComesBackOnScrollingUp) {
    PosFloatingHeader header(165);
    const HeaderStep steps[] = {
        {100, 100},                           // scrolled with the content
        {5000, 165},                          // gone
        {4950, 115},                          // back by the 50 scrolled up, deep in the grid
        {4900, 65},  {4990, 155}, {3000, 0},  // a long way up: fully back
        {3100, 100}, {40, 0},                 // a long way up again
        {100, 60},   {20, 0},                 // at the top it cannot hide more than is scrolled
        {0, 0},
    };
    for (const HeaderStep& step : steps) {
        EXPECT_EQ(header.scrolledTo(step.scrollTo), step.hidden) << "scrolled to " << step.scrollTo;
    }
    header.scrolledTo(5000);
    header.reset();
    EXPECT_EQ(header.hidden(), 0);
}

TEST(PosCardFlipTest, TurnsThroughAHalfTurnAndShowsTheBackReadingTheRightWay) {
    const QSizeF size(400, 600);
    const QPointF corner(400, 300);
    EXPECT_TRUE(PosCardFlip::transform(0, size).map(corner) == corner);
    EXPECT_TRUE(PosCardFlip::transform(1, size).map(corner) == corner) << "the back is not mirrored";
    // At a quarter the face is narrower and its far edge smaller in perspective.
    const QTransform quarter = PosCardFlip::transform(0.25, size);
    EXPECT_LT(quarter.map(QPointF(400, 0)).x(), 400);
    EXPECT_GT(quarter.map(QPointF(0, 0)).x(), 0);
    EXPECT_NEAR(PosCardFlip::transform(0.4999, size).map(corner).x(), 200, 1) << "edge on at the half turn";
    EXPECT_FALSE(PosCardFlip::showsBack(0.49));
    EXPECT_TRUE(PosCardFlip::showsBack(0.5));
    EXPECT_DOUBLE_EQ(PosCardFlip::curved(0.5), 0.5);
    EXPECT_LT(PosCardFlip::curved(0.25), 0.25) << "eases in";
}

class CountModel final : public QAbstractListModel {
public:
    explicit CountModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    // As when a page of cards has been read.
    void changed(int first, int last) { emit dataChanged(index(first), index(last)); }

private:
    int rows_;
};

// Counts the tiles painted, to show that a paint touches only the visible ones.
class CountingDelegate final : public QStyledItemDelegate {
public:
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override { ++painted; }
    mutable int painted = 0;
};

TEST(PosProductGridViewTest, TilesByArithmeticAndPaintsOnlyWhatShows) {
    CountModel model(100'000);
    CountingDelegate delegate;
    PosProductGridView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setLeadingExtent(165);
    view.resize(900, 700);
    view.show();
    const int width = view.viewport()->width();
    const PosGridTiles tiles = PosGridTiles::forWidth(width);
    EXPECT_EQ(view.columns(), tiles.columns);
    EXPECT_LE(view.tileWidth(), PosGridTiles::kMaxTileWidth);

    EXPECT_EQ(view.visualRect(model.index(0)), QRect(0, 165, tiles.tileWidth, PosGridTiles::kTileHeight));
    const QRect second = view.visualRect(model.index(1));
    EXPECT_EQ(second.left(), tiles.tileWidth + PosGridTiles::kTileSpacing);
    const QRect nextRow = view.visualRect(model.index(tiles.columns));
    EXPECT_EQ(nextRow.top(), 165 + PosGridTiles::kTileHeight + PosGridTiles::kTileSpacing);
    const int rows = (100'000 + tiles.columns - 1) / tiles.columns;
    EXPECT_EQ(view.verticalScrollBar()->maximum(),
              165 + rows * (PosGridTiles::kTileHeight + PosGridTiles::kTileSpacing) -
                  PosGridTiles::kTileSpacing - view.viewport()->height());

    for (const int row : {0, 1, tiles.columns, 7 * tiles.columns + 2}) {
        EXPECT_EQ(view.indexAt(view.visualRect(model.index(row)).center()).row(), row);
    }
    EXPECT_FALSE(view.indexAt(QPoint(5, 100)).isValid()) << "the header's band";
    EXPECT_FALSE(view.indexAt(QPoint(tiles.tileWidth + 5, 200)).isValid()) << "the gap between columns";

    view.scrollTo(model.index(99'999));
    const auto [first, last] = view.visibleRows();
    EXPECT_EQ(last, 99'999);
    EXPECT_TRUE(view.viewport()->rect().intersects(view.visualRect(model.index(99'999))));
    delegate.painted = 0;
    QPixmap canvas(view.viewport()->size());
    view.viewport()->render(&canvas);
    EXPECT_GT(delegate.painted, 0);
    EXPECT_LE(delegate.painted, last - first + 1);
    EXPECT_LE(last - first + 1, 5 * tiles.columns);

    view.setLayoutDirection(Qt::RightToLeft);
    view.verticalScrollBar()->setValue(0);
    const QRect mirrored = view.visualRect(model.index(0));
    EXPECT_EQ(mirrored.right(), view.viewport()->width() - 1) << "the first tile stands at the right";
    EXPECT_EQ(view.indexAt(mirrored.center()).row(), 0);
}

// A page of cards read for rows off screen paints nothing; one that holds shown rows paints those
// tiles alone.
TEST(PosProductGridViewTest, ChangedRowsRepaintOnlyTheirShownTiles) {
    CountModel model(1'000);
    CountingDelegate delegate;
    PosProductGridView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(900, 700);
    view.show();
    view.verticalScrollBar()->setValue(3 * (PosGridTiles::kTileHeight + PosGridTiles::kTileSpacing));
    QCoreApplication::processEvents();
    const auto [first, last] = view.visibleRows();
    ASSERT_GT(first, 0);
    ASSERT_GE(view.columns(), 2);
    struct Case {
        const char* name;
        int from;
        int to;
        int painted;
    };
    const Case cases[] = {
        {"after the shown rows", last + 1, last + 48, 0},
        {"before them", 0, first - 1, 0},
        {"the last two shown and more after", last - 1, last + 48, 2},
        {"more before and the first shown", 0, first, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::processEvents();
        delegate.painted = 0;
        model.changed(c.from, c.to);
        QCoreApplication::processEvents();
        EXPECT_EQ(delegate.painted, c.painted);
    }
}

}  // namespace
}  // namespace nelvo
