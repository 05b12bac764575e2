// A wheel turn over a value control the user has not chosen scrolls the page instead.
#include "design_system/input/unfocused_wheel_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Sends one standard wheel notch towards the user to the middle of the widget. Qt counts the angle
// in eighths of a degree, so -120 is 15 degrees. The event is handled before the function returns,
// so callers can check values at once.
void turnWheelDown(QWidget* over) {
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent turn(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &turn);
}

// Builds a page with three value controls inside a scroll area. The area owns the content widget
// and, through it, the controls, so the raw pointers stay valid as long as the fixture.
class UnfocusedWheelGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnfocusedWheelGuard::instance().ensureRegistered();
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // The page's search field holds the focus, as it does when a page opens.
        search = new QLineEdit;
        column->addWidget(search);
        combo = new QComboBox;
        combo->addItems({QStringLiteral("All"), QStringLiteral("Invoices"), QStringLiteral("Quotes")});
        spin = new QSpinBox;
        spin->setRange(1, 60);
        spin->setValue(5);
        slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 10);
        column->addWidget(combo);
        column->addWidget(spin);
        column->addWidget(slider);
        // The spacing makes the content far taller than the 300-pixel area; without it there would
        // be nothing to scroll.
        column->addSpacing(3000);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(400, 300);
        area.show();
        area.activateWindow();
        // The window has to be on screen and active before a child can really hold the keyboard
        // focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        QApplication::setActiveWindow(&area);
        search->setFocus(Qt::OtherFocusReason);
    }

    QScrollArea area;
    QLineEdit* search = nullptr;
    QComboBox* combo = nullptr;
    QSpinBox* spin = nullptr;
    QSlider* slider = nullptr;
};

TEST_F(UnfocusedWheelGuardTest, TurnsOverUnfocusedControlsScrollThePageAndChangeNothing) {
    // With Qt::WheelFocus the turn itself would give the control the focus, and it would then
    // count as chosen.
    for (QWidget* control : std::initializer_list<QWidget*>{combo, spin, slider}) {
        EXPECT_NE(control->focusPolicy(), Qt::WheelFocus) << control->metaObject()->className();
    }
    turnWheelDown(combo);
    turnWheelDown(spin);
    turnWheelDown(slider);
    EXPECT_EQ(combo->currentIndex(), 0);
    // A turn taken by the spin box would have moved it off 5, which lies inside its range of 1 to
    // 60.
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_GT(area.verticalScrollBar()->value(), 0) << "the page scrolled instead";
}

TEST_F(UnfocusedWheelGuardTest, AControlTheUserChoseStillTakesTheWheel) {
    combo->setFocus(Qt::OtherFocusReason);
    // Focus may arrive only after events have run, so the turn waits for it. One notch down then
    // moves the combo from item 0 to item 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->hasFocus(); }));
    turnWheelDown(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
}

}  // namespace
}  // namespace nelvo
