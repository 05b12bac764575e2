/*
 * Drives a suggestion list attached to a line edit with simulated keys, clicks and focus changes
 * in a window that is really shown and active. The list gets its rows from a callback over the
 * recent searches and a fixed set of names, so a test changes what is suggested by changing those
 * members or the field's text. Tests open the list by focusing the field, then read the rows back
 * from the item data or follow the submitted and chosen signals.
 */
#include "design_system/input/search_suggestions_popup.h"

#include "eventually.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// A field over a list of names, its recent searches first.
class SearchSuggestionsPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 500);
        auto* column = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        other = new QLineEdit(&window);
        column->addWidget(field);
        column->addWidget(other);
        column->addStretch(1);
        // The callback reads the field, the recent searches and the names at the time of each
        // call, so a test can change them after the popup is built.
        popup = new SearchSuggestionsPopup(
            field, field, &window, QStringLiteral("test"),
            [this] {
                const QString text = field->text().trimmed();
                QStringList texts;
                for (const QString& entry : recent.entries() + names) {
                    // A blank field gives an empty text, which every entry contains, so all are
                    // listed. The match ignores case but the duplicate check does not: an entry in
                    // both lists appears once, at its recent place, while "milk" and "Milk" would
                    // both stay.
                    if (entry.contains(text, Qt::CaseInsensitive) && !texts.contains(entry)) {
                        texts.append(entry);
                    }
                }
                return searchSuggestions(texts, recent);
            },
            &recent);
        window.show();
        window.activateWindow();
        // Qt gives keyboard focus to a widget only while its window is active, so the focus checks
        // need this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The window may have given the field the focus first.
        other->setFocus();
        // Losing the focus closes the list a little later, not at once, so each test waits here to
        // start from a closed list.
        ASSERT_EVENTUALLY(!popup->isVisible());
    }

    // The list is shown once the focus-in has been handled.
    void focusField() {
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QStringList listed() const {
        QStringList texts;
        for (int row = 0; row < popup->list()->count(); ++row) {
            texts.append(popup->list()->item(row)->data(Qt::UserRole).toString());
        }
        return texts;
    }

    // Null means the row has no widget of its own or its widget has no such button. The tests take
    // either as a row that cannot be removed.
    QToolButton* removeButton(int row) const {
        QWidget* widget = popup->list()->itemWidget(popup->list()->item(row));
        return widget ? widget->findChild<QToolButton*>(QStringLiteral("testRemoveRecent")) : nullptr;
    }

    QWidget window;
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
    RecentSearches recent{RecentSearches::Sameness::exact, {"milk", "tea"}};
    QStringList names{"Bread", "Milk powder", "Sugar"};
    SearchSuggestionsPopup* popup = nullptr;
};

TEST_F(SearchSuggestionsPopupTest, OpensOnFocusUnderTheFieldWithTheRecentHeaderWhileBlank) {
    EXPECT_FALSE(popup->isVisible());
    focusField();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(listed(), (QStringList{"milk", "tea", "Bread", "Milk powder", "Sugar"}));
    QPushButton* clear = popup->findChild<QPushButton*>(QStringLiteral("testClearRecent"));
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->isVisibleTo(popup));
    // QRect::bottom() is the last pixel row inside the rectangle, so + 5 leaves four free rows: a
    // field ending at 33 puts the list at 38, with 34 to 37 between them.
    EXPECT_EQ(popup->geometry().top(), field->geometry().bottom() + 5);
    EXPECT_EQ(popup->width(), field->width());
    ASSERT_TRUE(removeButton(0));
    EXPECT_FALSE(removeButton(2)) << "only a recent search can be removed";

    QTest::keyClicks(field, QStringLiteral("mil"));
    // Rebuilds the rows now, so the next check does not depend on when typing updates the list.
    popup->refresh();
    EXPECT_EQ(listed(), (QStringList{"milk", "Milk powder"}));
    EXPECT_FALSE(clear->isVisibleTo(popup)) << "the header belongs to the blank field";

    window.resize(600, 500);
    // The field gets its new width from the layout, so pending events are handled before the two
    // widths are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->width(), field->width()) << "the list follows the field";
}

TEST_F(SearchSuggestionsPopupTest, ArrowsGoRoundTheListAndEscapeClosesIt) {
    focusField();
    ASSERT_TRUE(popup->isVisible());
    const int count = popup->list()->count();
    EXPECT_EQ(popup->list()->currentRow(), 0);
    // With five rows the highlight goes 0, up to 4, down to 0, down to 1, up to 0, which crosses
    // the end of the list in both directions.
    const struct {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Up, count - 1}, {Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Up, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(field, step.key);
        EXPECT_EQ(popup->list()->currentRow(), step.row);
    }
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(SearchSuggestionsPopupTest, EnterSubmitsTheTextThenChoosesTheHighlightedSuggestion) {
    QStringList events;
    QObject::connect(popup, &SearchSuggestionsPopup::submitted,
                     [&](const QString& text) { events.append("submitted:" + text); });
    QObject::connect(popup, &SearchSuggestionsPopup::chosen,
                     [&](const QString& text) { events.append("chosen:" + text); });
    focusField();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    // The field is blank, so the submitted text is empty. Down moved the highlight from "milk" at
    // row 0 to "tea" at row 1.
    EXPECT_EQ(events, (QStringList{"submitted:", "chosen:tea"}));
    EXPECT_FALSE(popup->isVisible());

    // A submit that saves the text as a recent search puts it in front: the line chosen is still
    // the one highlighted.
    events.clear();
    // This runs before the choice is announced. Saving "mil" makes the matches "mil", "milk",
    // "Milk powder", so row 1 would now be "milk"; the choice has to stay with "Milk powder",
    // which was highlighted at row 1 before.
    const QMetaObject::Connection saving = QObject::connect(popup, &SearchSuggestionsPopup::submitted,
                                                            [&](const QString& text) { recent.save(text); });
    QTest::keyClicks(field, QStringLiteral("mil"));
    popup->refresh();
    ASSERT_EQ(listed(), (QStringList{"milk", "Milk powder"}));
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(events, (QStringList{"submitted:mil", "chosen:Milk powder"}));
    // The texts submitted below must not be saved, or they would join the suggestions themselves.
    QObject::disconnect(saving);
    field->clear();

    // Closed, Enter still takes what the text suggests, at the row last highlighted if it has one.
    events.clear();
    QTest::keyClicks(field, QStringLiteral("sug"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(events, (QStringList{"submitted:sug", "chosen:Sugar"}));
    events.clear();
    // No entry contains this text, so Enter submits it and no choice follows.
    field->setText(QStringLiteral("nothing like it"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(events, (QStringList{"submitted:nothing like it"}));
}

TEST_F(SearchSuggestionsPopupTest, ClickingChoosesRemovingAndClearingChangeTheRecentSearches) {
    QSignalSpy chosen(popup, &SearchSuggestionsPopup::chosen);
    focusField();
    ASSERT_TRUE(popup->isVisible());
    // Row 1 is "tea". The check that follows waits, because the list may drop the row after the
    // click has returned.
    removeButton(1)->click();
    ASSERT_EVENTUALLY_EQ(listed().size(), 4);
    EXPECT_EQ(recent.entries(), QStringList{"milk"});
    EXPECT_TRUE(popup->isVisible());

    popup->findChild<QPushButton*>(QStringLiteral("testClearRecent"))->click();
    EXPECT_TRUE(recent.entries().isEmpty());
    EXPECT_EQ(listed(), (QStringList{"Bread", "Milk powder", "Sugar"}));

    QListWidgetItem* sugar = popup->list()->item(2);
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates. Row 2 is "Sugar" only because both recent searches are gone by now.
    QTest::mouseClick(popup->list()->viewport(), Qt::LeftButton, {},
                      popup->list()->visualItemRect(sugar).center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("Sugar"));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(SearchSuggestionsPopupTest, ClosesOnceTheFocusHasLeftTheFieldAndStaysClosedWithNothingToSay) {
    focusField();
    ASSERT_TRUE(popup->isVisible());
    other->setFocus();
    EXPECT_TRUE(popup->isVisible()) << "a click on the list must land before it closes";
    ASSERT_EVENTUALLY(!popup->isVisible());

    // With both sources empty the callback has nothing to offer, even for a blank field. The focus
    // is on the other field at this point, so focusField() causes a real focus-in.
    names.clear();
    recent.clear();
    focusField();
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
}

}  // namespace
}  // namespace nelvo
