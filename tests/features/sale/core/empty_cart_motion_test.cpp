#include "features/sale/presentation/pages/empty_cart_motion.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sale/presentation/pages/pos_page_cart.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace nelvo {
namespace {

TEST(EmptyCartMotion, GoesOutAndBackInWholeStepsWithoutSkippingOne) {
    EXPECT_DOUBLE_EQ(EmptyCartMotion::valueAt(0), 0.0);
    EXPECT_DOUBLE_EQ(EmptyCartMotion::valueAt(EmptyCartMotion::kHalfMs), 1.0);
    EXPECT_DOUBLE_EQ(EmptyCartMotion::valueAt(2 * EmptyCartMotion::kHalfMs), 0.0);
    EXPECT_DOUBLE_EQ(EmptyCartMotion::valueAt(EmptyCartMotion::kHalfMs / 2), 0.5);
    // Without end: the tenth round is the first.
    EXPECT_DOUBLE_EQ(EmptyCartMotion::valueAt(20 * EmptyCartMotion::kHalfMs + 1000),
                     EmptyCartMotion::valueAt(1000));
    // The card wakes exactly when the drawn step moves, and then by one: every step shows, and
    // between steps nothing wakes.
    int changes = 0;
    for (std::int64_t t = 0; t < 2 * EmptyCartMotion::kHalfMs; t += EmptyCartMotion::msToNextStep(t)) {
        const std::int64_t ahead = EmptyCartMotion::msToNextStep(t);
        ASSERT_GE(ahead, 1) << "at " << t << " ms";
        EXPECT_EQ(EmptyCartMotion::stepAt(t + ahead - 1), EmptyCartMotion::stepAt(t)) << "at " << t << " ms";
        EXPECT_EQ(std::abs(EmptyCartMotion::stepAt(t + ahead) - EmptyCartMotion::stepAt(t)), 1)
            << "at " << t << " ms";
        changes += t + ahead <= 2 * EmptyCartMotion::kHalfMs;
    }
    EXPECT_EQ(changes, 2 * EmptyCartMotion::kSteps);
}

// Counts the paints of a widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The card is on screen for as long as the till stands idle with an empty cart: it draws only while
// its window is the active one, and then a few steps a second, not every frame.
TEST(CartEmptyStateTest, DrawsOnlyWhileItsWindowIsActiveAndOnlyWhenAStepMoves) {
    QWidget inactive;
    inactive.resize(200, 100);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* card = new CartEmptyState(&window);
    layout->addWidget(card);
    window.resize(420, 420);
    PaintCounter counter;
    card->installEventFilter(&counter);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        GTEST_SKIP() << "this platform does not activate windows";
    }
    QTest::qWait(100);
    counter.paints = 0;
    QTest::qWait(2000);
    const int active = counter.paints;
    // About 9 steps in two seconds from the start (slow at first, fast in the middle); a frame
    // each would be 120.
    EXPECT_GT(active, 3);
    EXPECT_LT(active, 30);

    inactive.show();
    inactive.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inactive));
    QTest::qWait(100);
    counter.paints = 0;
    QTest::qWait(1500);
    EXPECT_EQ(counter.paints, 0);

    // Back in front it goes on from where it stood (here across the slow turn at the far end).
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    counter.paints = 0;
    QTest::qWait(1500);
    EXPECT_GT(counter.paints, 0);

    card->hide();
    QTest::qWait(50);
    counter.paints = 0;
    QTest::qWait(500);
    EXPECT_EQ(counter.paints, 0);
}

// The card keeps its drawn art between steps; a card resized, mirrored or shown in the other theme
// must look as one first drawn that way, not keep the art it had.
TEST(CartEmptyStateTest, AResizedMirroredOrReThemedCardLooksAsIfFirstDrawnThatWay) {
    const NelvoTheme light = buildNelvoTheme(Brightness::light, QStringLiteral("en"));
    setCurrentNelvoTheme(light);
    const auto drawnFresh = [](QSize size, Qt::LayoutDirection direction) {
        QWidget holder;
        holder.setLayoutDirection(direction);
        auto* card = new CartEmptyState(&holder);
        card->resize(size);
        return card->grab().toImage();
    };
    QWidget holder;
    auto* card = new CartEmptyState(&holder);
    card->resize(420, 300);
    const QImage first = card->grab().toImage();
    EXPECT_EQ(first, drawnFresh(QSize(420, 300), Qt::LeftToRight));

    card->resize(360, 280);
    EXPECT_EQ(card->grab().toImage(), drawnFresh(QSize(360, 280), Qt::LeftToRight));

    holder.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(card->grab().toImage(), drawnFresh(QSize(360, 280), Qt::RightToLeft));

    setCurrentNelvoTheme(buildNelvoTheme(Brightness::dark, QStringLiteral("en")));
    const QImage dark = card->grab().toImage();
    EXPECT_EQ(dark, drawnFresh(QSize(360, 280), Qt::RightToLeft));
    EXPECT_NE(dark, drawnFresh(QSize(360, 280), Qt::LeftToRight));
    setCurrentNelvoTheme(light);
}

}  // namespace
}  // namespace nelvo
