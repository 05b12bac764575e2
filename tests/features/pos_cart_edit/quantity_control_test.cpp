/*
 * Checks the quantity stepper through simulated clicks and key presses, recording the values and
 * limit notices it reports. The control reports a change to its owner, who hands the value back,
 * and the tests repeat that round trip.
 */
#include "features/pos_core/presentation/widgets/quantity_control.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

// The stepper as its owner uses it: the owner stores each reported value and passes it back.
struct SteppedQuantity {
    explicit SteppedQuantity(double value, std::optional<double> max = std::nullopt) {
        control.setValue(value);
        control.setMaximum(max);
        // The callbacks capture this, so the object must stay where it was built.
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

// Stepping down from 0.4 stops at 0 instead of reaching -0.6. The second tap finds nothing to
// lower, so just one change is recorded.
TEST(QuantityControl, MinusFromBelowOneGoesToZeroAndThenReportsNothing) {
    SteppedQuantity q(0.4);
    q.tap(q.control.minusButton());
    q.tap(q.control.minusButton());
    EXPECT_EQ(q.changes, (std::vector<double>{0}));
}

// The button only looks disabled: it still takes clicks, so that it can announce the limit. One
// click counts twice, once for the press and once for the release.
TEST(QuantityControl, PlusAtTheMaximumReportsTheLimitOnPressAndRelease) {
    SteppedQuantity q(5, 5);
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
    // Selecting first makes the typed text replace the 3 instead of joining it.
    q.control.field()->selectAll();
    QTest::keyClicks(q.control.field(), QStringLiteral("12.5"));
    QTest::keyClick(q.control.field(), Qt::Key_Return);
    EXPECT_FALSE(q.control.isEditing());
    // 12.5 exceeds 10, so the limit is announced once and 10 is reported.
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

TEST(QuantityControl, ShowsEnglishFiguresWhateverTheLanguage) {
    for (const QLocale& locale : {QLocale(QLocale::French), QLocale(QLocale::Arabic)}) {
        QLocale::setDefault(locale);
        SteppedQuantity q(1234.5);
        EXPECT_EQ(q.control.valueButton()->text(), QStringLiteral("1,234.5"));
    }
    // The default locale is shared by the whole process, so it is put back for later tests.
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace nelvo
