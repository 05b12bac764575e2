#include "design_system/overlay/in_window_dialog_layer.h"

#include "eventually.h"
#include "run_task.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace nelvo {
namespace {

using test::runTask;

// The awaiting coroutine goes on however the dialog ends, and the dim layer goes with it. The
// layer deletes the dialog as it finishes: an end queued on the dialog would never arrive.
TEST(InWindowDialogTest, TheAwaitedDialogAnswersHoweverItEnds) {
    struct Case {
        const char* name;
        void (*end)(QDialog*);
        int result;
    };
    for (const Case& c : {
             Case{"accepted", [](QDialog* d) { d->accept(); }, QDialog::Accepted},
             Case{"rejected", [](QDialog* d) { d->reject(); }, QDialog::Rejected},
             Case{"closed itself on close",
                  [](QDialog* d) {
                      d->setAttribute(Qt::WA_DeleteOnClose);
                      d->accept();
                  },
                  QDialog::Accepted},
             Case{"deleted unfinished", [](QDialog* d) { delete d; }, QDialog::Rejected},
         }) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(600, 400);
        window.show();
        QPointer<QDialog> dialog = new QDialog(&window);
        auto* button = new QPushButton(QStringLiteral("End"), dialog);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, end = c.end] { end(dialog); });
        QCoro::Task<int> shown = showInWindowUntilFinished(&window, dialog.data());
        ASSERT_NE(window.findChild<InWindowDialogLayer*>(), nullptr);
        button->click();
        EXPECT_EQ(runTask(std::move(shown)), c.result);
        ASSERT_EVENTUALLY(window.findChild<InWindowDialogLayer*>() == nullptr);
        EXPECT_TRUE(dialog.isNull());
    }
}

QCoro::Task<void> awaitResult(QPointer<QDialog> dialog, std::optional<int>* result) {
    auto finishing = qCoro(dialog.data(), &QDialog::finished);
    *result = co_await std::move(finishing);
}

// The layer owns the dialog and lets it go once it finishes; whoever awaits the dialog still learns
// how it finished, whether it was accepted or rejected.
TEST(InWindowDialogLayer, AnAwaitedDialogReportsItsResultBeforeTheLayerGoes) {
    for (const int outcome : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        QWidget window;
        window.resize(640, 480);
        window.show();
        QPointer<QDialog> dialog = showInWindow(&window, new QDialog);
        QPointer<InWindowDialogLayer> layer = window.findChild<InWindowDialogLayer*>();
        ASSERT_TRUE(layer);
        std::optional<int> result;
        QCoro::Task<void> waiting = awaitResult(dialog, &result);
        // Finished from inside an event, as a click or a service answer finishes it.
        QTimer::singleShot(0, dialog, [dialog, outcome] { dialog->done(outcome); });
        ASSERT_EVENTUALLY(!dialog || !dialog->isVisible());
        EXPECT_TRUE(!layer || !layer->isVisible()) << "the dimmed layer goes from sight at once";
        ASSERT_EVENTUALLY(!layer);
        EXPECT_FALSE(dialog);
        EXPECT_EQ(result, std::optional<int>(outcome));
    }
}

// Wherever a dialog stands, the whole of it is inside the window: a dialog taller or wider than the
// window is cut to it, never pushed off its edges.
TEST(InWindowDialogRect, TheDialogStandsWhereItsPlacementSaysAndWhollyInsideTheWindow) {
    const QSize window(1180, 760);
    struct Case {
        const char* name;
        QSize area;
        QSize wanted;
        InWindowPlacement placement;
        bool rightToLeft;
        QRect expected;
    };
    for (const Case& c : {
             Case{"small dialog in the middle",
                  window,
                  {400, 200},
                  InWindowPlacement::centred(),
                  false,
                  {390, 280, 400, 200}},
             Case{"dialog larger than the window",
                  window,
                  {1600, 1200},
                  InWindowPlacement::centred(),
                  false,
                  {24, 24, 1132, 712}},
             Case{"preferred size, as the window allows",
                  {900, 600},
                  {300, 200},
                  InWindowPlacement::centred({1080, 820}),
                  false,
                  {24, 24, 852, 552}},
             Case{"bottom sheet takes its share of the height",
                  window,
                  {300, 100},
                  InWindowPlacement::sheet(760, 0.9),
                  false,
                  {210, 76, 760, 684}},
             Case{"bottom sheet taller than the window keeps a gap above",
                  window,
                  {300, 5000},
                  InWindowPlacement::sheet(760),
                  false,
                  {210, 24, 760, 736}},
             Case{"bottom sheet narrower window than its cap",
                  {600, 400},
                  {300, 100},
                  InWindowPlacement::sheet(760),
                  false,
                  {0, 300, 600, 100}},
             Case{"side sheet at the right",
                  window,
                  {300, 100},
                  InWindowPlacement::sideSheet(420),
                  false,
                  {736, 24, 420, 712}},
             Case{"side sheet at the left right to left",
                  window,
                  {300, 100},
                  InWindowPlacement::sideSheet(420),
                  true,
                  {24, 24, 420, 712}},
             Case{"no room at all", {10, 10}, {300, 100}, InWindowPlacement::centred(), false, {5, 5, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        const QRect box = inWindowDialogRect(c.area, c.wanted, c.placement, c.rightToLeft);
        EXPECT_EQ(box, c.expected);
        EXPECT_TRUE(box.isEmpty() || QRect(QPoint(0, 0), c.area).contains(box));
    }
}

struct DialogOverFields {
    QWidget window;
    QLineEdit* beneath = new QLineEdit(&window);
    QPointer<QDialog> dialog = new QDialog(&window);
    QLineEdit* first = new QLineEdit(dialog);
    QLineEdit* second = new QLineEdit(dialog);

    explicit DialogOverFields(InWindowPlacement placement = {}) {
        auto* column = new QVBoxLayout(dialog);
        column->addWidget(first);
        column->addWidget(second);
        window.resize(800, 600);
        window.show();
        beneath->setFocus();
        showInWindow(&window, dialog.data(), placement);
        QTest::qWait(10);
    }
};

// The dialog is a part of the window, not a window of its own, and the keyboard stays in it: Tab
// goes round its fields and never on to the page beneath.
TEST(InWindowDialogLayer, TheDialogIsInsideTheWindowAndTabStaysInIt) {
    DialogOverFields shown;
    ASSERT_TRUE(shown.dialog);
    EXPECT_FALSE(shown.dialog->isWindow());
    EXPECT_EQ(shown.dialog->window(), &shown.window);
    EXPECT_TRUE(QRect(QPoint(0, 0), shown.window.size())
                    .contains(QRect(shown.dialog->mapTo(&shown.window, QPoint(0, 0)), shown.dialog->size())));
    EXPECT_TRUE(shown.dialog->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(InWindowDialogLayer::holds(QApplication::focusWidget()));
    EXPECT_FALSE(InWindowDialogLayer::holds(shown.beneath));
    for (int press = 0; press < 5; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), shown.beneath) << "Tab left the dialog at press " << press;
    }
    for (int press = 0; press < 5; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_NE(QApplication::focusWidget(), shown.beneath) << "Backtab left the dialog at press " << press;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EVENTUALLY(!shown.dialog);
    EXPECT_EQ(QApplication::focusWidget(), shown.beneath) << "the keyboard goes back to the page";
}

// A press beside the card closes only a dialog that asked for it; it never reaches the page, and a
// closed dialog hands the keyboard back.
TEST(InWindowDialogLayer, APressBesideTheCardClosesOnlyADialogThatAskedForIt) {
    for (const bool dismissible : {false, true}) {
        SCOPED_TRACE(dismissible ? "dismissible" : "not dismissible");
        const InWindowPlacement placement = dismissible
                                                ? InWindowPlacement::centred().dismissedByPressBeside()
                                                : InWindowPlacement::centred();
        DialogOverFields shown(placement);
        auto* layer = shown.window.findChild<InWindowDialogLayer*>();
        ASSERT_NE(layer, nullptr);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::qWait(10);
        EXPECT_EQ(shown.dialog.isNull() || !shown.dialog->isVisible(), dismissible);
        // Open, it keeps the keyboard; closed, the keyboard goes back to the field it came from.
        EXPECT_EQ(QApplication::focusWidget() == shown.beneath, dismissible);
    }
}

}  // namespace
}  // namespace nelvo
