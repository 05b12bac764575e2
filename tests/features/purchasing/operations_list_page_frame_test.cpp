/*
 * Checks the frame that the operations list pages share: panes that follow the state of their
 * list, a gate that replaces the content with a text, and a tab bar kept in step with the chosen
 * tab. The first test counts how often the frame calls back for cards or an empty state, because
 * avoiding needless rebuilding is as much the point as showing the right state. What was placed
 * last and under which keys decides whether a call rebuilds, so the steps of that test depend on
 * their order.
 */
#include "features/operations/presentation/pages/operations_list_page_frame.h"

#include "design_system/display/nelvo_empty_state.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/operations/presentation/components/operations_list_state.h"
#include "features/operations/presentation/controllers/operations_controllers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include <stdexcept>

namespace nelvo {
namespace {

// The page must stay declared before the frame, whose initializer takes its address. The prefix
// "things" starts the object names by which the tests find the tab bar and the gate text.
struct FramedList {
    QWidget page;
    OperationsListPageFrame* frame =
        new OperationsListPageFrame(&page, nullptr,
                                    {.prefix = QStringLiteral("things"),
                                     .title = QStringLiteral("Things"),
                                     .tabs = {QStringLiteral("One"), QStringLiteral("Two")},
                                     .search = &purchaseSearchProvider});
    // These counters are the only trace of a rebuild: a placement that changes nothing leaves both
    // alone.
    int fills = 0;
    int empties = 0;

    // Places into pane 0. The first callback only counts instead of making cards; the second has
    // to return a new widget each time, as the frame asks for one whenever it makes the empty
    // state again.
    void place(const OperationsListState<int>& list, const QString& emptyKey, const QString& cardsKey) {
        frame->place(
            0, list, emptyKey, cardsKey, [this](const auto&) { ++fills; },
            [this] {
                ++empties;
                return new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), QStringLiteral("None"),
                                           QStringLiteral("No things"));
            });
    }
};

// Each call makes a new shared vector, so two results with equal numbers are still different
// lists.
OperationsListState<int> rowsOf(std::vector<int> rows) {
    OperationsListState<int> list;
    list.rows = std::make_shared<const std::vector<int>>(std::move(rows));
    return list;
}

TEST(OperationsListPageFrame, APaneShowsItsListsStateAndRemakesOnlyWhatChanged) {
    FramedList framed;
    OperationsTabPane* pane = framed.frame->pane(0);

    // A list with neither rows nor an error counts as still loading, which differs from a list
    // that arrived with no rows.
    framed.place(OperationsListState<int>{}, "a", "a");
    EXPECT_EQ(pane->state(), OperationsTabPane::State::loading);

    OperationsListState<int> failed;
    failed.error = std::make_exception_ptr(std::runtime_error("down"));
    framed.place(failed, "a", "a");
    EXPECT_EQ(pane->state(), OperationsTabPane::State::error);

    const OperationsListState<int> none = rowsOf({});
    framed.place(none, "a", "a");
    framed.place(none, "a", "a");
    EXPECT_EQ(pane->state(), OperationsTabPane::State::empty);
    EXPECT_EQ(framed.empties, 1) << "the same empty state is not made again";
    framed.place(none, "b", "a");
    EXPECT_EQ(framed.empties, 2) << "a new empty key makes it again";

    // One list object is placed repeatedly, so the second call brings the very same rows under the
    // same key and must be skipped.
    const OperationsListState<int> some = rowsOf({1, 2});
    framed.place(some, "b", "a");
    framed.place(some, "b", "a");
    EXPECT_EQ(pane->state(), OperationsTabPane::State::list);
    EXPECT_EQ(framed.fills, 1) << "the same rows are not filled again";
    framed.place(some, "b", "c");
    EXPECT_EQ(framed.fills, 2) << "a new cards key fills again";
    // The numbers equal the ones already shown, but they sit in a new vector. Rows are told apart
    // by identity and not by content, so this counts as a change.
    framed.place(rowsOf({1, 2}), "b", "c");
    EXPECT_EQ(framed.fills, 3) << "new rows fill again";
    framed.frame->forgetShownRows();
    framed.place(some, "b", "c");
    EXPECT_EQ(framed.fills, 4) << "forgotten rows fill again";
}

TEST(OperationsListPageFrame, TheGateShowsItsTextOrTheContent) {
    FramedList framed;
    // The return value says whether the page may go on to fill its content: false for a gate with
    // a text, true for the content itself.
    EXPECT_FALSE(framed.frame->showGate(OperationsPageGate::noStore));
    EXPECT_TRUE(framed.frame->gated());
    EXPECT_FALSE(framed.frame->gateText()->text().isEmpty());
    EXPECT_EQ(framed.frame->gateText()->objectName(), "thingsGateText");
    EXPECT_TRUE(framed.frame->showGate(OperationsPageGate::content));
    EXPECT_FALSE(framed.frame->gated());
}

TEST(OperationsListPageFrame, OnlyItsOwnTabsCanBeChosen) {
    FramedList framed;
    auto* tabs = framed.page.findChild<QTabBar*>(QStringLiteral("thingsTabs"));
    ASSERT_NE(tabs, nullptr);
    framed.frame->setTab(1);
    EXPECT_EQ(framed.frame->tab(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // With two tabs the valid indexes are 0 and 1, and these values lie just outside on either
    // side. They are ignored, not clamped: clamping -1 would have moved the choice to tab 0.
    for (int outside : {-1, 2}) {
        framed.frame->setTab(outside);
        EXPECT_EQ(framed.frame->tab(), 1) << outside;
    }
    // The link works both ways: setting the tab moves the bar, and moving the bar sets the tab.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(framed.frame->tab(), 0) << "choosing a tab on the bar sets it";
}

}  // namespace
}  // namespace nelvo
