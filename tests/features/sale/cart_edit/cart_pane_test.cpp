/*
 * Drives the cart pane as a real widget and records what it reports, after first checking the free
 * functions that pick its layout and stock colours. A test takes ready-wired callbacks from the
 * fixture, fills in a cart, and hands both to the pane with setInputs. It then sizes and shows the
 * pane, sends mouse events, and compares the recorded calls with the expected ones. The drag test
 * sends its own pointer events, because a drag needs separate press, move and release steps. The
 * last test looks at the line detail sheet without a pane.
 */
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "features/sale/presentation/pages/pos_page_cart_line_sheets.h"

#include "features/sale/presentation/widgets/quantity_control.h"

#include "eventually.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

CartLine line(std::string id, std::int64_t unitPriceMinor, double quantity) {
    CartLine l;
    l.id = id;
    l.productId = id;
    l.productName = "Product " + id;
    l.unitPriceMinor = unitPriceMinor;
    l.quantity = quantity;
    return l;
}

TEST(CartPaneRules, HeaderAndLineRowsFollowTheWidth) {
    // Both limits belong to the wide side: a width of 420 still gets the full header and 280 still
    // fits one row, while a tenth less switches the layout.
    EXPECT_FALSE(cartPaneUsesCompactHeader(420));
    EXPECT_TRUE(cartPaneUsesCompactHeader(419.9));
    EXPECT_TRUE(cartLineFitsOneRow(280));
    EXPECT_FALSE(cartLineFitsOneRow(279.9));
    // The first of three dropped below the last reports index 3.
    EXPECT_EQ(cartReorderDropIndex({20, 80, 140}, 170), 3);
    // A pointer at 10 lies before all three positions, so the drop index is 0.
    EXPECT_EQ(cartReorderDropIndex({20, 80, 140}, 10), 0);
}

TEST(CartPaneRules, StockColourMarksLowAndHealthyStock) {
    const QColor amber = QColor::fromRgba(0xFFF59E0B);
    // With 5 as the second argument, 10 is amber but 11 and 5 are not, so the amber band starts
    // above 5 and ends at 10.
    EXPECT_EQ(cartLineStockColor(10, 5), amber);
    EXPECT_NE(cartLineStockColor(11, 5), amber);
    EXPECT_NE(cartLineStockColor(5, 5), amber);
    EXPECT_NE(cartLineStockColor(5, 5), cartLineStockColor(11, 5));
    // Zero against zero gets the same colour as 5 against 5, so a threshold of zero needs no case
    // of its own.
    EXPECT_EQ(cartLineStockColor(0, 0), cartLineStockColor(5, 5));
}

class CartPaneTest : public testing::Test {
protected:
    // Returns a fresh set with an empty cart, so a test can change its copy before setInputs. The
    // callbacks write to the fixture's vectors, which must therefore exist whenever the pane may
    // call them.
    CartPaneInputs inputs() {
        CartPaneInputs in;
        in.openCustomerDisplay = [this] { opened.push_back("display"); };
        in.openBarcodeScanner = [this] { opened.push_back("scanner"); };
        in.checkout = [this] { opened.push_back("checkout"); };
        // Receives the resulting quantity, not the step: a plus press on 2.5 arrives as 3.5.
        in.changeLineQuantity = [this](const std::string& id, double q) { changes.emplace_back(id, q); };
        in.showStockLimit = [this](double max) { limits.push_back(max); };
        return in;
    }

    CartPane pane{FormatContext{}};
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, double>> changes;
    std::vector<double> limits;
};

TEST_F(CartPaneTest, EmptyCartDisablesCheckoutAndClearsOnlyWithACustomer) {
    pane.resize(460, 700);
    pane.show();
    CartPaneInputs in = inputs();
    pane.setInputs(in);
    EXPECT_TRUE(pane.showsEmptyState());
    EXPECT_FALSE(pane.clearButton()->isEnabled());
    EXPECT_FALSE(pane.checkoutButton()->isEnabled());
    PosCustomer ann;
    ann.name = "Ann";
    // A customer without lines is enough to make the cart clearable, but not to check out.
    in.cart.customer = ann;
    pane.setInputs(in);
    EXPECT_TRUE(pane.showsEmptyState());
    EXPECT_TRUE(pane.clearButton()->isEnabled());
    EXPECT_FALSE(pane.checkoutButton()->isEnabled());
    EXPECT_TRUE(pane.customerButton()->text().contains(QStringLiteral("Ann")));
    // No totals read as zero, all five rows shown.
    const QList<QLabel*> values = pane.findChildren<QLabel*>(QStringLiteral("totalValue"));
    // Has to be an ASSERT, because the next line indexes the list and a shorter one would be read
    // out of range.
    ASSERT_EQ(values.size(), 5);
    EXPECT_EQ(values[0]->text(), QStringLiteral("0"));
}

TEST_F(CartPaneTest, WideContentOffersTheCustomerDisplayNarrowTheScanner) {
    pane.setInputs(inputs());
    pane.show();
    // 420 is the narrowest width that keeps the full header, so adding 32 and the pane's own
    // margins tests the display button right at that limit.
    pane.resize(420 + 32 + pane.contentsMargins().left() + pane.contentsMargins().right(), 700);
    QTest::mouseClick(pane.displayButton(), Qt::LeftButton);
    // The same button is clicked again after narrowing, so its action must follow the current
    // width and not the one at setInputs.
    pane.resize(400, 700);
    QTest::mouseClick(pane.displayButton(), Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<std::string>{"display", "scanner"}));
}

TEST_F(CartPaneTest, LineShowsItsAmountAndReportsQuantityChanges) {
    CartPaneInputs in = inputs();
    in.cart.lines = {line("a", 333, 2.5), line("b", 100, 1)};
    in.cart.lines[0].discount = CartDiscount{};
    in.cart.lines[0].discount->valueMinor = 100;
    // An id that matches no line must leave both cards unselected.
    in.selectedLineId = "missing";
    // An empty optional means no maximum. Line b is already at its maximum of 1.
    in.maxQuantityOfLine = [](const CartLine& l) {
        return l.id == "b" ? std::optional<double>(1) : std::nullopt;
    };
    pane.setInputs(in);
    pane.resize(460, 800);
    pane.show();
    const std::vector<CartLineCard*> cards = pane.lineCards();
    ASSERT_EQ(cards.size(), 2u);
    // 333 × 2.5 is 832.5 minor units, shown rounded up as 8.33. The discount on the line does not
    // change this label.
    EXPECT_EQ(cards[0]->amountLabel()->text(), QStringLiteral("USD 8.33"));
    EXPECT_FALSE(cards[0]->property("selected").toBool());
    EXPECT_FALSE(cards[1]->property("selected").toBool());
    QTest::mouseClick(cards[0]->quantityControl()->plusButton(), Qt::LeftButton);
    QTest::mouseClick(cards[1]->quantityControl()->plusButton(), Qt::LeftButton);
    // Line b is absent because its press would exceed the maximum, so no quantity change is
    // reported for it.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, double>>{{"a", 3.5}}));
    EXPECT_EQ(limits, (std::vector<double>{1, 1}));
    EXPECT_TRUE(pane.checkoutButton()->isEnabled());
    QTest::mouseClick(pane.checkoutButton(), Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<std::string>{"checkout"}));
}

// Takes a position local to the widget and derives the global one from it. sendEvent delivers at
// once, so a caller can check the result on the next line. On release no button counts as held any
// more, as Qt reports it.
void pointer(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

TEST_F(CartPaneTest, ALineDraggedByItsHandleReportsWhereTheListPutsIt) {
    struct Case {
        const char* name;
        int from;
        // Where the pointer is let go: above the first line, below the last, or where it was pressed.
        enum { top, bottom, stay } to;
        // Pairs of from and to. The target is counted with the dragged line still in the list, so
        // moving the first of three to the end gives 3, not 2.
        std::vector<std::pair<int, int>> reported;
    };
    const std::vector<Case> cases = {
        {"first to the end", 0, Case::bottom, {{0, 3}}},
        {"last to the top", 2, Case::top, {{2, 0}}},
        {"a press without a move", 1, Case::stay, {}},
    };
    for (const Case& c : cases) {
        // The copy of the last drop settles and goes.
        ASSERT_EVENTUALLY(pane.reorderGhost() == nullptr) << c.name;
        std::vector<std::pair<int, int>> reorders;
        CartPaneInputs in = inputs();
        in.cart.lines = {line("a", 100, 1), line("b", 100, 1), line("c", 100, 1)};
        // Captures this pass's local vector by reference, so each pass must call setInputs before
        // it sends pointer events.
        in.reorderLines = [&reorders](int from, int to) { reorders.emplace_back(from, to); };
        pane.setInputs(in);
        pane.resize(460, 900);
        pane.show();
        // Lets pending layout work run first, since the drop points below are computed from real
        // widget positions.
        QCoreApplication::processEvents();
        const std::vector<CartLineCard*> cards = pane.lineCards();
        ASSERT_EQ(cards.size(), 3u) << c.name;
        auto* grip =
            cards[std::size_t(c.from)]->parentWidget()->findChild<QLabel*>(QStringLiteral("lineDragHandle"));
        const QPoint start = grip->rect().center();
        QWidget* first = cards.front()->parentWidget();
        QWidget* last = cards.back()->parentWidget();
        // The target lies 20 pixels outside the list, converted to the handle's coordinates
        // because pointer() expects local ones.
        const QPoint end = c.to == Case::stay ? start
                           : c.to == Case::top
                               ? grip->mapFromGlobal(first->mapToGlobal(QPoint(0, -20)))
                               : grip->mapFromGlobal(last->mapToGlobal(QPoint(0, last->height() + 20)));
        pointer(grip, QEvent::MouseButtonPress, start);
        if (c.to != Case::stay) {
            // Four pixels of movement are enough to lift the line and create the ghost.
            pointer(grip, QEvent::MouseMove, start + QPoint(0, 4));
            ASSERT_NE(pane.reorderGhost(), nullptr) << c.name;
            EXPECT_EQ(pane.liftAnimation().state(), QAbstractAnimation::Running) << c.name;
            pointer(grip, QEvent::MouseMove, end);
        }
        pointer(grip, QEvent::MouseButtonRelease, end);
        EXPECT_EQ(reorders, c.reported) << c.name;
        if (c.to == Case::stay) {
            // Checked for this case only: after a real drop the ghost may still be settling.
            EXPECT_EQ(pane.reorderGhost(), nullptr) << c.name;
        }
    }
}

TEST(CartLineDetailSheet, LineOptionsOnlyWhenTheLineHasAny) {
    CartLine bare = line("a", 100, 1);
    EXPECT_FALSE(CartLineDetailSheet(bare, FormatContext{}).showsLineOptions());
    CartLine noted = bare;
    // A note alone is enough to make the options section appear.
    noted.note = "gift wrap";
    EXPECT_TRUE(CartLineDetailSheet(noted, FormatContext{}).showsLineOptions());
}

}  // namespace
}  // namespace nelvo
