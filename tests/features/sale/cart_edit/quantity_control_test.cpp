/*
 * Drives the stepper widget with simulated clicks, key presses and held presses, and checks what
 * it reports to its owner. One helper plays the owner, recording every reported value and limit
 * hit; a second wraps it with hand-driven timers, so hold delays are exact and need no real
 * waiting. Values go round in a circle: the control reports a change, the owner hands it back, and
 * the next step starts from there.
 */
#include "features/sale/presentation/widgets/quantity_control.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "manual_timers.h"

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

// The stepper as its owner uses it: the owner stores each reported value and passes it back.
struct SteppedQuantity {
    explicit SteppedQuantity(double value, std::optional<double> max = std::nullopt,
                             OneShotTimerFactory timers = {})
        : control(nullptr, std::move(timers)) {
        control.setValue(value);
        control.setMaximum(max);
        // The callbacks are set after the value and the maximum, so nothing from the setup is
        // recorded. They capture this, so the object must stay where it was built.
        control.setOnChanged([this](double v) {
            changes.push_back(v);
            control.setValue(v);
        });
        control.setOnMaxReached([this] { ++maxReached; });
        control.show();
    }
    void tap(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QuantityControl control;
    std::vector<double> changes;
    int maxReached = 0;
};

TEST(QuantityControl, MinusFromBelowOneGoesToZeroAndThenReportsNothing) {
    SteppedQuantity q(0.4);
    q.tap(q.control.minusButton());
    q.tap(q.control.minusButton());
    EXPECT_EQ(q.changes, (std::vector<double>{0}));
}

TEST(QuantityControl, PlusAtTheMaximumReportsTheLimitOnPressAndRelease) {
    SteppedQuantity q(5, 5);
    // The button only looks disabled. A disabled Qt widget handles no mouse events, so the click
    // below could not report the limit.
    EXPECT_TRUE(q.control.plusButton()->property("looksDisabled").toBool());
    q.tap(q.control.plusButton());
    EXPECT_EQ(q.maxReached, 2);
    EXPECT_TRUE(q.changes.empty());
}

TEST(QuantityControl, TypedValueAboveTheMaximumIsCutToIt) {
    SteppedQuantity q(3, 10);
    QTest::mouseClick(q.control.valueButton(), Qt::LeftButton);
    ASSERT_TRUE(q.control.isEditing());
    EXPECT_EQ(q.control.field()->text(), QStringLiteral("3"));
    // With the text selected the keys replace the 3 instead of being added to it.
    q.control.field()->selectAll();
    QTest::keyClicks(q.control.field(), QStringLiteral("12.5"));
    QTest::keyClick(q.control.field(), Qt::Key_Return);
    EXPECT_FALSE(q.control.isEditing());
    // One Return gives both reports: 12.5 is over 10, so the limit is reported once and the cut
    // value 10 once.
    EXPECT_EQ(q.maxReached, 1);
    EXPECT_EQ(q.changes, (std::vector<double>{10}));
}

TEST(QuantityControl, AnEmptyFieldReportsNothing) {
    SteppedQuantity q(3);
    q.control.startEditing();
    q.control.field()->clear();
    QTest::keyClick(q.control.field(), Qt::Key_Return);
    EXPECT_FALSE(q.control.isEditing());
    EXPECT_TRUE(q.changes.empty());
    EXPECT_EQ(q.control.valueButton()->text(), QStringLiteral("3"));
}

using std::chrono::milliseconds;

// A press held on one button while the test moves time.
struct HeldQuantity {
    HeldQuantity(double value, std::optional<double> max) : q(value, max, timers.factory()) {}
    void press(QToolButton* button) { QTest::mousePress(button, Qt::LeftButton); }
    void release(QToolButton* button) { QTest::mouseRelease(button, Qt::LeftButton); }
    void dragOff(QToolButton* button) {
        // A point 20 pixels past the right edge at mid-height, in the button's own coordinates.
        const QPointF outside(button->width() + 20, button->height() / 2.0);
        // A move event names no button as its cause; the left button is given as still held, which
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, outside, button->mapToGlobal(outside), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &move);
    }
    void hold(int ms) { timers.advance(milliseconds(ms)); }

    // Declared before q, so it exists when the constructor takes its factory and outlives the
    // control that uses those timers.
    test::ManualTimers timers;
    SteppedQuantity q;
};

TEST(QuantityControl, HoldingRepeatsEveryEightyMillisecondsAfterFourHundred) {
    HeldQuantity h(2, std::nullopt);
    h.press(h.q.control.plusButton());
    h.hold(399);
    EXPECT_TRUE(h.q.changes.empty());
    h.hold(1);
    EXPECT_EQ(h.q.changes, (std::vector<double>{3}));
    // 240 ms is three ticks of 80 ms, which takes 3 to 6.
    h.hold(240);
    EXPECT_EQ(h.q.changes, (std::vector<double>{3, 4, 5, 6}));
    h.release(h.q.control.plusButton());
    h.hold(400);
    EXPECT_EQ(h.q.changes.size(), 4u) << "a hold adds nothing on release or afterwards";

    h.press(h.q.control.minusButton());
    h.hold(399);
    h.release(h.q.control.minusButton());
    // The step comes on release, since at 399 ms the hold has not begun: 6 - 1 = 5.
    EXPECT_EQ(h.q.changes.back(), 5) << "a press shorter than the hold delay is one step";
}

TEST(QuantityControl, AHoldThatReachesTheMaximumReportsTheLimitOnEveryTick) {
    HeldQuantity h(3, 5);
    h.press(h.q.control.plusButton());
    h.hold(400 + 80);
    EXPECT_EQ(h.q.changes, (std::vector<double>{4, 5}));
    // The ticks at 400 and 480 ms give 4 and 5. Landing exactly on the maximum is an ordinary
    // change; the limit is reported from the next tick on, here at 560 and 640 ms.
    EXPECT_EQ(h.q.maxReached, 0);
    h.hold(160);
    EXPECT_EQ(h.q.maxReached, 2);
    h.release(h.q.control.plusButton());
    EXPECT_EQ(h.q.maxReached, 2);
    EXPECT_EQ(h.q.changes, (std::vector<double>{4, 5}));
}

TEST(QuantityControl, APressDraggedOffItsButtonStepsNothing) {
    HeldQuantity h(4, std::nullopt);
    h.press(h.q.control.minusButton());
    h.dragOff(h.q.control.minusButton());
    h.hold(1000);
    h.release(h.q.control.minusButton());
    EXPECT_TRUE(h.q.changes.empty());
}

TEST(QuantityControl, ShowsEnglishFiguresWhateverTheLanguage) {
    for (const QLocale& locale : {QLocale(QLocale::French), QLocale(QLocale::Arabic)}) {
        QLocale::setDefault(locale);
        SteppedQuantity q(1234.5);
        EXPECT_EQ(q.control.valueButton()->text(), QStringLiteral("1,234.5"));
    }
    // The default locale belongs to the whole process, so later tests would otherwise run under
    // Arabic.
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace nelvo
