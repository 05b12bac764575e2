/*
 * Lays out three fixed-size items by hand and compares their left edges for both reading
 * directions, with rows at the start edge and centred.
 */
#include "design_system/display/wrap_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

// Three 100-wide items with gaps of 10 in a 250-wide host: two in the first row, one in the second.
std::vector<int> lefts(bool centred, Qt::LayoutDirection direction) {
    QWidget host;
    host.setLayoutDirection(direction);
    auto* layout = new WrapLayout(&host, 10, 10);
    layout->setCentred(centred);
    std::vector<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QWidget;
        item->setFixedSize(100, 20);
        layout->addWidget(item);
        items.push_back(item);
    }
    // Setting the geometry directly places the items without showing the host.
    layout->setGeometry(QRect(0, 0, 250, 100));
    std::vector<int> x;
    for (QWidget* item : items) {
        x.push_back(item->geometry().x());
    }
    // The second row starts below 20 of height and a gap of 10.
    EXPECT_EQ(items[2]->geometry().y(), 30);
    return x;
}

TEST(WrapLayout, RowsStartAtTheStartEdgeOrStandCentred) {
    EXPECT_EQ(lefts(false, Qt::LeftToRight), (std::vector<int>{0, 110, 0}));
    EXPECT_EQ(lefts(false, Qt::RightToLeft), (std::vector<int>{150, 40, 150}));
    // Row one is 210 wide, leaving 40 of 250, so it starts at 20; the single item starts at (250 -
    // 100) / 2 = 75.
    EXPECT_EQ(lefts(true, Qt::LeftToRight), (std::vector<int>{20, 130, 75}));
    EXPECT_EQ(lefts(true, Qt::RightToLeft), (std::vector<int>{130, 20, 75}));
}

}  // namespace
}  // namespace nelvo
