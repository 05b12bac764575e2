#include "design_system/controls/nelvo_button.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/overlay/side_sheet_overlay.h"
#include "design_system/overlay/window_cover.h"
#include "design_system/overlay/window_overlay.h"

#include "eventually.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace nelvo {
namespace {

// A form of one field, as every sheet has at least.
QLineEdit* addField(QWidget* into, QVBoxLayout* column, const QString& name) {
    auto* field = new QLineEdit(into);
    field->setObjectName(name);
    column->addWidget(field);
    return field;
}

QDialog* dialogWithField(const QString& name, QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    auto* column = new QVBoxLayout(dialog);
    addField(dialog, column, name + QStringLiteral("Field"));
    dialog->resize(300, 200);
    return dialog;
}

NelvoSheet* sheetWithField(const QString& name, QWidget* parent) {
    auto* sheet = new NelvoSheet(name, parent);
    sheet->setObjectName(name);
    addField(sheet, sheet->column(), name + QStringLiteral("Field"));
    return sheet;
}

// The widget a click at the middle of `target` lands on.
QWidget* hitAtMiddleOf(QWidget* window, QWidget* target) {
    return window->childAt(target->mapTo(window, target->rect().center()));
}

bool holds(const QWidget* outer, const QWidget* inner) {
    return inner && (outer == inner || outer->isAncestorOf(inner));
}

// Whatever opened first and however the second one was made, the newer stands on top, takes the
// clicks and the keys, and hands the keyboard back to the older one as it closes.
TEST(SheetStacking, TheNewestSheetIsOnTopTakesTheKeysAndGivesThemBackWhenItCloses) {
    struct Opened {
        QPointer<QWidget> shown;
        QPointer<QLineEdit> field;
    };
    struct Case {
        const char* name;
        std::function<Opened(QWidget* window)> openFirst;
        std::function<Opened(QWidget* window, QWidget* from)> openSecond;
    };
    const auto fieldOf = [](QWidget* w) { return w ? w->findChild<QLineEdit*>() : nullptr; };
    const auto dialogOver = [fieldOf](QWidget* window) {
        QDialog* shown = showInWindow(window, dialogWithField(QStringLiteral("first"), window));
        return Opened{shown, fieldOf(shown)};
    };
    const auto contentSheetOver = [fieldOf](QWidget* window) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        addField(content, column, QStringLiteral("firstField"));
        NelvoSheet* shown = showContentSheet(window, content);
        return Opened{shown, fieldOf(shown)};
    };
    const auto sideSheetOver = [fieldOf](QWidget* window) {
        auto* sheet = new QWidget;
        auto* column = new QVBoxLayout(sheet);
        addField(sheet, column, QStringLiteral("firstField"));
        auto* overlay = new SideSheetOverlay(window, sheet, 320);
        return Opened{overlay, fieldOf(sheet)};
    };
    // Feature code often makes a dialog with the main window as its parent before showing it.
    const auto dialogMadeOnTheWindow = [fieldOf](QWidget* window, QWidget* from) {
        QDialog* shown = showInWindow(from, dialogWithField(QStringLiteral("second"), window));
        return Opened{shown, fieldOf(shown)};
    };
    const auto sheetMadeInTheFirst = [fieldOf](QWidget*, QWidget* from) {
        NelvoSheet* shown = showInWindow(from, sheetWithField(QStringLiteral("second"), from),
                                         InWindowPlacement::sheet(600, 0.5));
        return Opened{shown, fieldOf(shown)};
    };
    const Case cases[] = {
        {"dialog, then a dialog made on the window", dialogOver, dialogMadeOnTheWindow},
        {"dialog, then a sheet made inside it", dialogOver, sheetMadeInTheFirst},
        {"content sheet, then a dialog made on the window", contentSheetOver, dialogMadeOnTheWindow},
        {"content sheet, then a sheet made inside it", contentSheetOver, sheetMadeInTheFirst},
        {"side sheet, then a dialog made on the window", sideSheetOver, dialogMadeOnTheWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(1000, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Opened first = c.openFirst(&window);
        ASSERT_TRUE(first.shown && first.field);
        QTest::qWait(SideSheetOverlay::kSlideMs + 20);
        first.field->setFocus();
        Opened second = c.openSecond(&window, first.field);
        ASSERT_TRUE(second.shown && second.field);
        // The checks that keep layers in order run a turn later.
        QTest::qWait(20);
        // A widget the window gains later (a page, a banner) leaves the layers in their order.
        auto* later = new QLabel(QStringLiteral("later"), &window);
        later->show();
        QTest::qWait(20);

        EXPECT_TRUE(holds(second.shown, hitAtMiddleOf(&window, second.shown)))
            << "the newer one is on top where it stands";
        EXPECT_TRUE(holds(second.shown, QApplication::focusWidget())) << "and has the keyboard";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        EXPECT_EQ(second.field->text(), QStringLiteral("abc"));
        EXPECT_EQ(first.field->text(), QString());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_EVENTUALLY(!second.shown || !second.shown->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), first.field.data()) << "the older one has the keyboard back";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        EXPECT_EQ(first.field->text(), QStringLiteral("x"));
    }
}

// A sheet whose content is sending something stays open under Escape and a press beside it, and
// closes when its work is done; its main button is busy meanwhile.
TEST(SheetStacking, ASheetThatIsNotDismissibleStaysOpenUntilItFinishes) {
    QWidget window;
    window.resize(1000, 800);
    window.show();
    QPointer<NelvoSheet> sheet = showInWindow(&window, sheetWithField(QStringLiteral("form"), &window),
                                              InWindowPlacement::sheet(600).dismissedByPressBeside());
    ASSERT_TRUE(sheet);
    NelvoButton* save = sheet->addMainButton(QStringLiteral("Save"));
    save->setOnPressed([] {});
    sheet->setBusy(true);
    sheet->setDismissible(false);
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClick(sheet->findChild<QLineEdit*>(), Qt::Key_Escape);
    QTest::mouseClick(sheet->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(20);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    sheet->setBusy(false);
    EXPECT_TRUE(save->isEnabled());
    sheet->finish();
    EXPECT_EVENTUALLY(!sheet);
}

// A cover over the window (the lock screen) stays on top of a dialog, a side sheet and a notice
// that open while it is up, and keeps the keyboard.
TEST(SheetStacking, WhatOpensUnderACoverStaysBeneathItWithoutTheKeys) {
    QWidget window;
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* cover = new WindowOverlay(&window);
    cover->setProperty(kCoversWindowProperty, true);
    auto* column = new QVBoxLayout(cover);
    QLineEdit* passcode = addField(cover, column, QStringLiteral("passcode"));
    cover->show();
    cover->raise();
    passcode->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == passcode);

    QPointer<QDialog> dialog = showInWindow(&window, dialogWithField(QStringLiteral("late"), &window));
    auto* sheet = new QWidget;
    addField(sheet, new QVBoxLayout(sheet), QStringLiteral("sideField"));
    new SideSheetOverlay(&window, sheet, 320);
    auto* notice = new QLabel(QStringLiteral("Synced"), &window);
    notice->setProperty("nelvoFloatsAbove", true);
    notice->setGeometry(0, 0, 1000, 800);
    notice->show();
    notice->raise();
    QTest::qWait(SideSheetOverlay::kSlideMs + 20);

    ASSERT_TRUE(dialog);
    for (QWidget* opened : {static_cast<QWidget*>(dialog.data()), sheet}) {
        EXPECT_TRUE(holds(cover, hitAtMiddleOf(&window, opened))) << "the cover is on top";
    }
    EXPECT_EQ(QApplication::focusWidget(), passcode) << "and keeps the keyboard";
    QTest::keyClicks(passcode, QStringLiteral("12"));
    EXPECT_EQ(passcode->text(), QStringLiteral("12"));
}

}  // namespace
}  // namespace nelvo
