/*
 * Checks where a dropdown's menu opens, how a choice is reported and how long the menu lives. The
 * placement arithmetic is tested on plain numbers, then a real dropdown in an 800 pixel high
 * window is clicked to confirm the same results. Closing has two stages: isOpen() turns false at
 * once, while menu() stays non-null until the fade has ended, so the tests poll for the null. A
 * chosen row is reported through the callback and does not change the dropdown's own value.
 */
#include "design_system/controls/dropdown_menu_sheet.h"
#include "design_system/controls/dropdown_placement.h"
#include "design_system/controls/nelvo_dropdown.h"

#include <QImage>
#include <QTest>

#include <cstdlib>

#include "eventually.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

TEST(DropdownPlacementTest, OpensUpwardOnlyNearTheBottomAndAwayFromTheTop) {
    // The room below is windowHeight - top - height. The menu goes up when that is less than 256
    // and top is more than 240: a top of 489 leaves 800 - 489 - 56 = 255 and opens upward.
    const struct {
        double windowHeight, top, height;
        bool upward;
    } cases[] = {
        {800, 600, 56, true},                          // 144 left below
        {800, 200, 56, false},                         // 544 left below
        {800, 488, 56, false},                         // exactly 256 below
        {800, 489, 56, true},  {300, 240, 56, false},  // little room below, but the top is not more than 240
        {300, 241, 56, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DropdownPlacement::opensUpward(c.windowHeight, c.top, c.height), c.upward)
            << c.windowHeight << " " << c.top;
    }
    // A gap of 4 separates menu and field: upward the menu starts at 600 - 4 - 100 = 496, downward
    // at 200 + 56 + 4 = 260.
    EXPECT_EQ(DropdownPlacement::menuRect(QRectF(10, 600, 200, 56), 100, true), QRectF(10, 496, 200, 100));
    EXPECT_EQ(DropdownPlacement::menuRect(QRectF(10, 200, 200, 56), 100, false), QRectF(10, 260, 200, 100));
    EXPECT_EQ(DropdownPlacement::menuHeight(1000), 240);
    EXPECT_EQ(DropdownPlacement::menuHeight(100), 112);
}

class DropdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 800);
        dropdown = new NelvoDropdown(&window);
        dropdown->setLabel("Sync mode");
        dropdown->setItems({{"auto", "Automatic", "Sync in the background"},
                            {"manual", "Manual", {}},
                            {"offline", "Offline", {}}});
        dropdown->setOnChanged([this](const QVariant& v) { chosen.push_back(v.toString()); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void placeAt(int top) { dropdown->setGeometry(20, top, 300, 56); }

    QWidget window;
    // A child of the window, which deletes it unless a test has done so first.
    NelvoDropdown* dropdown = nullptr;
    std::vector<QString> chosen;
};

TEST_F(DropdownTest, MenuOpensUpwardNearTheBottomAndDownwardElsewhere) {
    placeAt(600);
    QTest::mouseClick(dropdown, Qt::LeftButton);
    ASSERT_TRUE(dropdown->isOpen());
    EXPECT_TRUE(dropdown->opensUpward());
    ASSERT_NE(dropdown->menu(), nullptr);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1.
    EXPECT_EQ(dropdown->menu()->geometry().bottom() + 1, 600 - 4);
    dropdown->close();
    ASSERT_EVENTUALLY_EQ(dropdown->menu(), nullptr);

    placeAt(200);
    dropdown->open();
    ASSERT_TRUE(dropdown->isOpen());
    EXPECT_FALSE(dropdown->opensUpward());
    EXPECT_EQ(dropdown->menu()->geometry().top(), 200 + 56 + 4);
    EXPECT_EQ(dropdown->menu()->width(), 300);
}

TEST_F(DropdownTest, ChoosingARowReportsItsValueAndClosesAfterTheAnimation) {
    placeAt(100);
    dropdown->setValue("manual");
    EXPECT_EQ(dropdown->selectedIndex(), 1);
    dropdown->open();
    QTest::qWait(220);  // fully open
    DropdownMenuSheet* sheet = dropdown->menu();
    ASSERT_NE(sheet, nullptr);
    // Rows count from zero, so row 2 is "offline". Its place is asked for after the opening
    // animation has ended.
    const QRectF row = sheet->rowRect(2);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, row.center().toPoint());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], "offline");
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_NE(dropdown->menu(), nullptr) << "the menu stays while it fades out";
    ASSERT_EVENTUALLY_EQ(dropdown->menu(), nullptr);
    EXPECT_EQ(dropdown->value().toString(), "manual") << "the caller passes the new value back";
}

TEST_F(DropdownTest, APressOutsideOrASecondPressOnTheFieldCloses) {
    placeAt(100);
    dropdown->open();
    dropdown->open();  // ignored while open
    ASSERT_TRUE(dropdown->isOpen());
    // The point lies outside the field, which covers x 20 to 319 and y 100 to 155. The click goes
    // to whichever child covers the point, or to the window if none does.
    QTest::mouseClick(window.childAt(500, 700) ? window.childAt(500, 700) : &window, Qt::LeftButton, {},
                      QPoint(500, 700));
    EXPECT_FALSE(dropdown->isOpen());
    ASSERT_EVENTUALLY_EQ(dropdown->menu(), nullptr);
    EXPECT_TRUE(chosen.empty());

    QTest::mouseClick(dropdown, Qt::LeftButton);
    EXPECT_TRUE(dropdown->isOpen());
    dropdown->toggle();
    EXPECT_FALSE(dropdown->isOpen());
}

TEST_F(DropdownTest, AValueOutsideTheItemsSelectsNothingAndTheMenuDiesWithTheDropdown) {
    dropdown->setValue("unknown");
    EXPECT_EQ(dropdown->selectedIndex(), std::nullopt);
    placeAt(100);
    dropdown->open();
    // QPointer turns null when its object is deleted, which makes the end of the menu visible to
    // the test.
    QPointer<DropdownMenuSheet> sheet = dropdown->menu();
    ASSERT_NE(sheet, nullptr);
    delete dropdown;
    dropdown = nullptr;
    EXPECT_FALSE(sheet->isVisible());
    // The menu is hidden at once but its deletion is deferred. No event loop is running here to
    // carry that out, so the pending deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet, nullptr);
}

// The middle of the rows that hold text ink in the field's text area (left of the chevron).
double inkMiddle(const QImage& image) {
    // One pixel near the top centre gives the fill colour that ink is compared with.
    const QColor fill = image.pixelColor(image.width() / 2, 4);
    int top = -1;
    int bottom = -1;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 20; x < image.width() - 60; ++x) {
            if (std::abs(qGray(image.pixel(x, y)) - qGray(fill.rgb())) > 80) {
                // The first row with ink fixes the top, while the bottom moves on to the last such
                // row.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    // Both rows are inclusive, hence the + 1: ink in rows 20 to 35 has its middle at 56 / 2 = 28.
    // An image without ink gives -1.
    return top < 0 ? -1 : (top + bottom + 1) / 2.0;
}

TEST_F(DropdownTest, AnUnlabelledFieldCentresItsValue) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        dropdown->setLayoutDirection(direction);
        dropdown->setLabel({});
        dropdown->setValue("manual");
        placeAt(100);
        const QImage image = dropdown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A height of 56 also means one image pixel per layout unit, so the expected middle is 28.
        ASSERT_EQ(image.height(), 56);
        const double middle = inkMiddle(image);
        ASSERT_GT(middle, 0) << "the value is drawn";
        EXPECT_NEAR(middle, 28, 2.5);
    }
}

}  // namespace
}  // namespace nelvo
