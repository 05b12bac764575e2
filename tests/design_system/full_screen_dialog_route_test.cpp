/*
 * Checks the life of a dialog that covers its window, from opening to deletion. In the animated
 * form the page rises and fades in, follows the window's size, and is deleted together with the
 * route after fading out. In the still form the page is in place from the start. Closing is
 * reported once through a signal.
 */
#include "design_system/overlay/full_screen_dialog_route.h"

#include "eventually.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(FullScreenDialogRoute, RisesIntoTheWholeWindowAndFadesOutBeforeItGoes) {
    QWidget window;
    window.resize(800, 1000);
    window.show();
    // QPointer turns null on deletion, so the test can watch both objects disappear.
    QPointer<QWidget> page = new QWidget;
    QPointer<FullScreenDialogRoute> route = new FullScreenDialogRoute(&window, page);

    // It starts transparent, 4 % of the height below its place.
    EXPECT_EQ(page->parentWidget(), route.data());
    // 4 % of the window height of 1000 is 40.
    EXPECT_EQ(page->geometry(), QRect(0, 40, 800, 1000));
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->opacity(), 0);

    ASSERT_EVENTUALLY(route->shownFraction() == 1);
    EXPECT_EQ(page->geometry(), window.rect());
    EXPECT_EQ(page->graphicsEffect(), nullptr) << "drawn without an effect once in place";
    window.resize(600, 700);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 600, 700));

    QSignalSpy closed(route.data(), &FullScreenDialogRoute::closed);
    route->close();
    // The second call during the fade must not report the closing again; the count below stays at
    // 1.
    route->close();
    EXPECT_TRUE(page) << "still shown while it fades out";
    ASSERT_EVENTUALLY(!route);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(page);
}

// A still dialog stands in place at once over its barrier; a press on the barrier keeps it, and it
// goes at once when closed.
TEST(FullScreenDialogRoute, AStillDialogIsInPlaceAtOnceAndOnlyItsOwnCloseEndsIt) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    QPointer<QWidget> page = new QWidget;
    page->setFixedSize(200, 100);
    QPointer<FullScreenDialogRoute> route =
        new FullScreenDialogRoute(&window, page, FullScreenDialogRoute::Still{0.72});
    EXPECT_EQ(route->shownFraction(), 1);
    EXPECT_EQ(page->graphicsEffect(), nullptr);
    EXPECT_DOUBLE_EQ(route->barrierOpacity(), 0.72);

    // The point near the bottom right corner lies on the barrier, clear of the 200 by 100 page.
    QTest::mouseClick(route.data(), Qt::LeftButton, {}, QPoint(790, 590));
    QCoreApplication::processEvents();
    ASSERT_TRUE(route);

    QSignalSpy closed(route.data(), &FullScreenDialogRoute::closed);
    route->close();
    // The signal is counted before any events are processed, so a still dialog has to send it from
    // within close().
    EXPECT_EQ(closed.count(), 1);
    ASSERT_EVENTUALLY(!route);
}

}  // namespace
}  // namespace nelvo
