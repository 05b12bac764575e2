/*
 * Drives the sale history panel through its filters, range sheet, cards, preview and restore,
 * after a first test of plain width arithmetic. The fixture opens the panel with hooks that note
 * each call in members and answer from members the tests set, so no dialog has to be operated.
 * Sales are stored first, then the panel is opened and loaded. Its work runs through coroutines
 * and the event loop, which is why most results are awaited with ASSERT_EVENTUALLY. The clock is a
 * member as well, and it decides which days a filter covers.
 */
#include "features/sale/presentation/pages/pos_page_history.h"

#include "eventually.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"
#include "features/sale/presentation/pages/history_card_transitions.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "features/sale/presentation/pages/pos_page_history_widgets.h"
#include "history_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

// A card's header holds the whole time beside its number: in a narrow pane a long number gives
// way, never the time, and a number that fits is shown whole.
TEST(SaleHistoryCardHeader, ALongNumberGivesWayToTheTime) {
    struct Case {
        const char* name;
        int header, number, time, pill;
    };
    // The wanted width is the number plus 16, the available one the header less the time and 40 of
    // spacing. 400 - 70 - 40 leaves 290, so 200 + 16 = 216 fits; 300 leaves 190, which wins over
    // 216; 120 leaves 10, so the minimum of 48 holds.
    const Case cases[] = {
        {"room for both", 400, 200, 70, 216},
        {"narrow pane", 300, 200, 70, 190},
        {"too narrow even for a short pill", 120, 200, 70, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int pill = historyCardNumberPillWidth(c.header, c.number, c.time, 48);
        EXPECT_EQ(pill, c.pill);
        // At the minimum the row may be wider than the header, here 48 + 8 + 70 + 32 = 158 against
        // 120, so the bound is checked only above it.
        if (pill > 48) {
            EXPECT_LE(pill + 8 + c.time + 32, c.header) << "the time stands whole beside the pill";
        }
    }
}

using test::runTask;
using test::soldLineOf;
using test::stockedProduct;

// 10 March 2026, a Tuesday, mid-morning.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 30), Qt::LocalTime);

class CartHistoryPanelTest : public test::HistoryScreenTest {
protected:
    // Builds and shows a new panel, replacing an earlier one. The answers are read when a hook
    // runs, so a test may still change them after opening.
    CartHistoryPanel* open() {
        CartHistoryPanelHooks hooks;
        hooks.close = [this] { ++closes; };
        // Reads the member at each call, so a test can move the clock while the panel is open.
        hooks.now = [this] { return now; };
        hooks.pickRange = [this](QWidget*, HistoryDayRange initial, QDate first,
                                 QDate last) -> QCoro::Task<std::optional<HistoryDayRange>> {
            // The arguments are noted even when the answer is empty, which lets a test wait for
            // the sheet to be asked after a cancelled pick too.
            sheetInitial = initial;
            sheetFirst = first;
            sheetLast = last;
            co_return sheetAnswer;
        };
        hooks.reviewRestore =
            [this](QWidget*, PosSaleRecord sale) -> QCoro::Task<std::optional<RestoreCartReviewResult>> {
            reviewed.push_back(sale.localId);
            co_return reviewAnswer;
        };
        hooks.openPreview = [this](QWidget*, SaleDocumentPreview preview) -> QCoro::Task<void> {
            previews.push_back(preview);
            co_return;
        };
        hooks.showSuccess = [this](const QString& t, const QString& m) {
            successes << t + QStringLiteral(": ") + m;
        };
        hooks.showWarning = [this](const QString& t, const QString& m) {
            warnings << t + QStringLiteral(": ") + m;
        };
        hooks.reportError = [this](std::exception_ptr) { ++failures; };
        panel = std::make_unique<CartHistoryPanel>(container, std::move(hooks));
        // A fixed size, because the click tests take their positions from the laid-out list.
        panel->resize(480, 700);
        panel->show();
        return panel.get();
    }

    // The list and its count finish separately, so both are awaited. A failure leaves only this
    // function, and the test that called it goes on.
    void waitForList() { ASSERT_EVENTUALLY(!panel->model()->isLoading() && !panel->model()->isCounting()); }

    // Reads the loaded rows in the order shown, so comparisons with it check sorting as well as
    // content.
    std::vector<std::string> listed() {
        std::vector<std::string> ids;
        for (int i = 0; i < panel->model()->loadedCount(); ++i) {
            ids.push_back(panel->model()->sale(i).localId);
        }
        return ids;
    }

    QDateTime now = kNow;
    // An empty value stands for a cancelled sheet; reviewAnswer follows the same rule for the
    // review.
    std::optional<HistoryDayRange> sheetAnswer;
    std::optional<HistoryDayRange> sheetInitial;
    QDate sheetFirst;
    QDate sheetLast;
    std::optional<RestoreCartReviewResult> reviewAnswer;
    std::vector<std::string> reviewed;
    std::vector<SaleDocumentPreview> previews;
    QStringList successes;
    QStringList warnings;
    int closes = 0;
    int failures = 0;
    // Declared last, so it is destroyed first, while the members its hooks write to still exist.
    std::unique_ptr<CartHistoryPanel> panel;
};

TEST_F(CartHistoryPanelTest, EachFilterListsTheSalesOfItsDaysWithTheirCountAndTotal) {
    const PosProduct tea = stockedProduct("tea", "Tea", 10, 250);
    // Two sales lie one second apart across midnight: 23:59:59 counts for yesterday, 00:00:00 for
    // today.
    storeSale("late-yesterday", localTime(2026, 3, 9, 23, 59, 59), {soldLineOf("l1", tea, 2)});
    storeSale("midnight", localTime(2026, 3, 10, 0, 0, 0), {soldLineOf("l1", tea, 1)});
    storeSale("monday", localTime(2026, 3, 9, 9), {soldLineOf("l1", tea, 4)});
    storeSale("last-week", localTime(2026, 3, 8, 9), {soldLineOf("l1", tea, 1)});
    open();
    waitForList();
    // Today is the filter a new panel starts with; no test step has set it.
    EXPECT_EQ(listed(), (std::vector<std::string>{"midnight"}));
    EXPECT_EQ(panel->summaryCount()->text(), QStringLiteral("1 Items"));

    struct Case {
        HistoryDateFilter filter;
        std::vector<std::string> expected;
        QString count;
    };
    // The 10th is a Tuesday and the week starts on Monday the 9th, so the sale of Sunday the 8th
    // shows up only under the month.
    const Case cases[] = {
        {HistoryDateFilter::yesterday, {"late-yesterday", "monday"}, QStringLiteral("2 Items")},
        {HistoryDateFilter::week, {"midnight", "late-yesterday", "monday"}, QStringLiteral("3 Items")},
        {HistoryDateFilter::month,
         {"midnight", "late-yesterday", "monday", "last-week"},
         QStringLiteral("4 Items")},
    };
    for (const Case& c : cases) {
        panel->setFilter(c.filter);
        ASSERT_EVENTUALLY(listed() == c.expected);
        ASSERT_EVENTUALLY(panel->summaryCount()->text() == c.count);
        EXPECT_EQ(panel->listState(), QStringLiteral("list"));
    }
    // The summary is the sum of the listed sales only: 2 + 4 teas at 2.50.
    panel->setFilter(HistoryDateFilter::yesterday);
    ASSERT_EVENTUALLY(panel->model()->summary().grandTotalMinor == 1500);

    // Two days later the midnight sale is no longer today's. Choosing the filter again has to read
    // the clock anew, or the old day would still be listed.
    now = QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::LocalTime);
    panel->setFilter(HistoryDateFilter::today);
    ASSERT_EVENTUALLY(panel->listState() == QStringLiteral("empty"));
}

// The sheet is asked for a range twice through pickCustomRange, with an answer and then cancelled,
// and once more through the drop-down.
TEST_F(CartHistoryPanelTest, ACustomRangeComesFromTheSheetAndCancellingKeepsTheFilter) {
    storeSale("third", localTime(2026, 3, 3, 8), {});
    storeSale("fifth-late", localTime(2026, 3, 5, 23, 59, 59), {});
    storeSale("sixth", localTime(2026, 3, 6, 0, 0, 0), {});
    open();
    waitForList();

    sheetAnswer = HistoryDayRange{QDate(2026, 3, 3), QDate(2026, 3, 5)};
    panel->pickCustomRange();
    ASSERT_EVENTUALLY(panel->filter() == HistoryDateFilter::custom);
    // With no range picked before, the sheet starts with today at both ends, and today is also the
    // last day it offers.
    EXPECT_EQ(sheetInitial, (HistoryDayRange{QDate(2026, 3, 10), QDate(2026, 3, 10)}));
    EXPECT_EQ(sheetFirst, QDate(2020, 1, 1));
    EXPECT_EQ(sheetLast, QDate(2026, 3, 10));
    ASSERT_TRUE(panel->customRange());
    // The picked days are inclusive, but the range ends at the start of the day after. So the sale
    // at 23:59:59 on the 5th is in, and the one at midnight on the 6th is out.
    EXPECT_EQ(panel->customRange()->end, QDateTime(QDate(2026, 3, 6), QTime(0, 0), Qt::LocalTime));
    ASSERT_EVENTUALLY(listed() == (std::vector<std::string>{"fifth-late", "third"}));
    EXPECT_TRUE(panel->customCard()->isVisible());
    EXPECT_TRUE(panel->customCard()->text().contains(QStringLiteral(" - ")));

    // Another filter keeps the range for the next picking; a cancelled sheet changes nothing.
    panel->setFilter(HistoryDateFilter::today);
    EXPECT_FALSE(panel->customCard()->isVisible());
    sheetAnswer.reset();
    panel->pickCustomRange();
    // A cancelled sheet leaves no trace in the panel, so the wait is for the hook's noted
    // argument, which moves from today to the earlier range.
    ASSERT_EVENTUALLY(sheetInitial == (HistoryDayRange{QDate(2026, 3, 3), QDate(2026, 3, 5)}));
    EXPECT_EQ(panel->filter(), HistoryDateFilter::today);

    // Choosing "Custom Range" in the drop-down opens the sheet, and the field shows the filter that
    // holds until a range comes back.
    sheetInitial.reset();
    QComboBox* field = panel->filterField();
    const int custom = field->findData(int(HistoryDateFilter::custom));
    field->setCurrentIndex(custom);
    // QComboBox sends activated only when a user chooses an entry, not on setCurrentIndex, so the
    // test sends it itself.
    emit field->activated(custom);
    ASSERT_EVENTUALLY(sheetInitial.has_value());
    EXPECT_EQ(field->currentData().toInt(), int(HistoryDateFilter::today));
}

TEST_F(CartHistoryPanelTest, TurningBackToTheHistoryStartsAtTodayWithEveryCardCollapsed) {
    storeSale("s1", localTime(2026, 3, 10, 9), {});
    PosPageDependencies deps;
    // Filled by the factory below, which the page must call while it is built: the check after the
    // constructor depends on it.
    CartHistoryPanel* shown = nullptr;
    deps.historyPanel = [this, &shown](QWidget* parent) -> QWidget* {
        CartHistoryPanelHooks hooks;
        hooks.now = [this] { return now; };
        hooks.pickRange = [](QWidget*, HistoryDayRange, QDate,
                             QDate) -> QCoro::Task<std::optional<HistoryDayRange>> {
            co_return HistoryDayRange{QDate(2026, 3, 1), QDate(2026, 3, 2)};
        };
        // The panel is given the parent widget it was asked for, which deletes it, so a plain
        // pointer is enough here.
        shown = new CartHistoryPanel(container, std::move(hooks), parent);
        return shown;
    };
    int openings = 0;
    // Counts the openings to show that the page calls this when turning to the history, but not
    // when turning back to the cart.
    deps.historyOpening = [&] {
        ++openings;
        if (shown) {
            shown->reset();
        }
    };
    deps.refreshProducts = []() -> QCoro::Task<bool> { co_return true; };
    PosPage page(&container, nullptr, std::nullopt, std::move(deps));
    page.resize(1280, 800);
    ASSERT_TRUE(shown);

    page.toggleHistory();
    EXPECT_EQ(openings, 1);
    // Sets up what the next opening has to undo: a custom filter with its range and an expanded
    // card.
    shown->pickCustomRange();
    ASSERT_EVENTUALLY(shown->filter() == HistoryDateFilter::custom);
    shown->toggleCard(QStringLiteral("s1"));
    page.toggleHistory();  // back to the cart: nothing is reset yet
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(shown->filter(), HistoryDateFilter::custom);

    page.toggleHistory();
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(shown->filter(), HistoryDateFilter::today);
    // A reset also forgets the range, whereas switching filters keeps it for the next picking.
    EXPECT_FALSE(shown->customRange());
    EXPECT_TRUE(shown->expandedIds().isEmpty());
}

TEST_F(CartHistoryPanelTest, CardsExpandOneByOneAndAClickOnTheirHeaderTogglesThem) {
    // The sale of 9 o'clock is listed above the one of 8, so "a" is row 0 for the clicks below.
    storeSale("a", localTime(2026, 3, 10, 9), {soldLineOf("l1", stockedProduct("tea", "Tea", 1), 1)});
    storeSale("b", localTime(2026, 3, 10, 8), {});
    open();
    waitForList();
    QListView* list = panel->list();
    const QModelIndex first = panel->model()->index(0, 0);
    // Kept from before the click, so that growth can be measured without a fixed pixel height.
    const int collapsed = list->visualRect(first).height();
    // The point 30 right and 20 down from the card's corner falls on its header.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(first).topLeft() + QPoint(30, 20));
    EXPECT_TRUE(panel->expandedIds().contains(QStringLiteral("a")));
    EXPECT_TRUE(panel->transitions()->isMoving()) << "the card opens over time";
    // Waits until the card stands still, since its height is still changing on the way.
    ASSERT_EVENTUALLY(!panel->transitions()->isMoving());
    EXPECT_GT(list->visualRect(panel->model()->index(0, 0)).height(), collapsed);
    panel->toggleCard(QStringLiteral("b"));
    EXPECT_EQ(panel->expandedIds().size(), 2);
    ASSERT_EVENTUALLY(!panel->transitions()->isMoving());

    // Restore in the expanded card of "a" reaches the review.
    const QRect item = list->visualRect(panel->model()->index(0, 0));
    // The clicks go to the list's viewport, at the rectangles the delegate gives for this card.
    // They hold only for the item rectangle read after both cards had stopped moving.
    const SaleHistoryCardDelegate::Geometry g = panel->delegate()->geometry(item, panel->model()->sale(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, g.restore.center());
    // No review answer is set, so the review counts as cancelled; the step only shows that the
    // button asked for the right sale.
    ASSERT_EVENTUALLY(reviewed == (std::vector<std::string>{"a"}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, g.preview.center());
    ASSERT_EVENTUALLY(previews.size() == 1u);
    EXPECT_EQ(previews[0].title, QStringLiteral("SALE-a"));
    EXPECT_EQ(previews[0].fileName, QStringLiteral("SALE-a.pdf"));
    EXPECT_TRUE(previews[0].subtitle.startsWith(QStringLiteral("Walk-in customer \u2022 ")))
        << previews[0].subtitle.toStdString();
}

// Only what the cart accepted counts as restored; a refused line is named, never reported as
// restored.
TEST_F(CartHistoryPanelTest, ARestoreCountsTheLinesTheCartTookAndNamesTheRefusedOnes) {
    // Tea has a stock of 10 and cheese of 0, so the cart can take one line and must refuse the
    // other.
    const PosProduct tea = stockedProduct("tea", "Tea", 10, 250);
    const PosProduct cheese = stockedProduct("cheese", "Cheese", 0, 900);
    runTask(local->upsertProduct(tea));
    runTask(local->upsertProduct(cheese));
    runTask(local->upsertProduct(stockedProduct("old", "Old", 5)));
    const PosSaleRecord sale =
        storeSale("s1", localTime(2026, 3, 10, 9), {soldLineOf("l1", tea, 2), soldLineOf("l2", cheese, 1)});
    // The cart already holds another product. It has to be gone afterwards, which shows that the
    // restore starts a fresh cart and does not add to this one.
    runTask(container.notifier(cartControllerProvider)
                ->addProduct(stockedProduct("old", "Old", 5), std::nullopt));
    // A selection left from the old cart; the check further down expects the restore to clear it.
    container.notifier(selectedCartLineIdProvider)->set(std::string("something"));

    // The review lets both lines through, cheese included, so the refusal has to come from the
    // cart itself.
    reviewAnswer =
        RestoreCartReviewResult{{RestoreCartSelection{sale.cartSnapshot.lines[0], tea, {}, {}, 2},
                                 RestoreCartSelection{sale.cartSnapshot.lines[1], cheese, {}, {}, 1}}};
    open();
    waitForList();
    panel->restoreSale(0);
    // Closing is the signal waited for. Messages and cart are checked right after it without
    // another wait, so they must be complete by then.
    ASSERT_EVENTUALLY(closes == 1);
    EXPECT_EQ(
        successes,
        QStringList{QStringLiteral("Cart restored: 1 validated item(s) were restored to a fresh cart.")});
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Out of stock: Cheese: ")))
        << warnings[0].toStdString();
    const PosCart cart = openCart();
    ASSERT_EQ(cart.lines.size(), 1u);
    EXPECT_EQ(cart.lines[0].productId, "tea");
    EXPECT_EQ(cart.lines[0].quantity, 2);
    EXPECT_FALSE(container.read(selectedCartLineIdProvider));
    // A refused line is an expected outcome: it gives a warning and does not reach the error
    // report.
    EXPECT_EQ(failures, 0);
}

TEST_F(CartHistoryPanelTest, NothingIsRestoredFromAnEmptySaleOrACancelledReview) {
    runTask(local->upsertProduct(stockedProduct("old", "Old", 5)));
    runTask(container.notifier(cartControllerProvider)
                ->addProduct(stockedProduct("old", "Old", 5), std::nullopt));
    // The empty sale is the later one and so row 0; the sale with a line is row 1.
    storeSale("empty", localTime(2026, 3, 10, 9), {});
    storeSale("full", localTime(2026, 3, 10, 8), {soldLineOf("l1", stockedProduct("tea", "Tea", 3), 1)});
    open();
    waitForList();
    panel->restoreSale(0);
    ASSERT_EVENTUALLY(warnings.size() == 1);
    EXPECT_EQ(warnings[0],
              QStringLiteral("Nothing to restore: This history entry does not contain any cart items."));
    // An empty sale is turned away before the review is asked.
    EXPECT_TRUE(reviewed.empty());

    reviewAnswer.reset();
    panel->restoreSale(1);
    ASSERT_EVENTUALLY(reviewed.size() == 1u);
    // Nothing announces that a cancelled restore is over, so the event loop gets a moment in which
    // an unwanted change to the cart could still happen.
    QTest::qWait(20);
    EXPECT_EQ(openCart().lines.size(), 1u);
    EXPECT_EQ(openCart().lines[0].productId, "old");
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(successes.isEmpty());
}

}  // namespace
}  // namespace nelvo
