/*
 * Opens the customer display page with fixed inputs and checks what it shows. The page gets its
 * cart from a callback, so a test changes the fixture's cart and then asks for a redraw. The clock
 * is a callback too and stands at one set time. Widths are set directly to reach the layout
 * limits, while the rules for the hero amount and the titles are also checked as plain functions,
 * without a window.
 */
#include "features/sale/presentation/pages/pos_page_customer_display.h"

#include "eventually.h"
#include "history_fixture.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

using test::runTask;

class CustomerDisplayTest : public test::HistoryScreenTest {
protected:
    CustomerDisplayPage* open(int width) {
        // The last callback reads shown each time it is called, so a cart set later reaches the
        // page without building it again.
        display = std::make_unique<CustomerDisplayPage>(
            container, [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 5)); }, nullptr,
            [this] { return shown; });
        display->resize(width, 800);
        display->show();
        return display.get();
    }

    // The open cart with the totals given, as the controller would publish it.
    void showCart(CartTotals totals, std::vector<CartLine> lines = {}) {
        PosCart cart = PosCart::empty("active-cart::history");
        cart.lines = std::move(lines);
        cart.totals = totals;
        shown = AsyncValue<PosCart>::data(cart);
        // Before open there is no page to redraw: the cart is only kept, ready for the callback.
        if (display) {
            display->redraw();
        }
    }

    // Declared before display, so it is destroyed after the page whose callback reads it.
    AsyncValue<PosCart> shown = AsyncValue<PosCart>::data(PosCart::empty("active-cart::history"));
    std::unique_ptr<CustomerDisplayPage> display;
};

TEST_F(CustomerDisplayTest, TheHeroShowsWhatIsDueWhileAnythingIsElseTheGrandTotal) {
    struct Case {
        std::int64_t due;
        std::int64_t grand;
        bool showsDue;
        std::int64_t amount;
    };
    // Only a due amount above zero wins: 1 due out of 12'000 shows 1, while -50 due falls back to
    // the grand total of 100.
    const Case cases[] = {
        {0, 12'000, false, 12'000}, {1, 12'000, true, 1}, {25, 100, true, 25}, {-50, 100, false, 100}};
    for (const Case& c : cases) {
        CartTotals totals;
        totals.dueTotalMinor = c.due;
        totals.grandTotalMinor = c.grand;
        const CustomerDisplayHero hero = customerDisplayHero(totals);
        EXPECT_EQ(hero.due, c.showsDue) << c.due;
        EXPECT_EQ(hero.amountMinor, c.amount) << c.due;
    }
    open(1280);
    CartTotals totals;
    totals.grandTotalMinor = 12'000;
    showCart(totals);
    ASSERT_EVENTUALLY(display->bodyState() == QStringLiteral("cart"));
    EXPECT_EQ(display->heroLabel()->text(), QStringLiteral("Grand Total"));
    // The grand total stays at 12'000, so the label changes through the 25 due alone.
    totals.dueTotalMinor = 25;
    showCart(totals);
    EXPECT_EQ(display->heroLabel()->text(), QStringLiteral("Amount Due"));
}

TEST_F(CustomerDisplayTest, TheBodyHasTwoColumnsFromExactly1100Wide) {
    open(1100);
    EXPECT_TRUE(display->isTwoColumn());
    EXPECT_TRUE(display->findChild<QWidget*>(QStringLiteral("displayTwoColumns")));
    // One pixel below the limit the columns go, but the top bar keeps its single row: its own
    // limit is 560, tried from both sides below.
    display->resize(1099, 800);
    EXPECT_FALSE(display->isTwoColumn());
    EXPECT_TRUE(display->isOneRowTopBar());
    display->resize(559, 800);
    EXPECT_FALSE(display->isOneRowTopBar());
    display->resize(560, 800);
    EXPECT_TRUE(display->isOneRowTopBar());
}

TEST_F(CustomerDisplayTest, TitlesAndBranchFallBackOnTheStoreAndThenOnTheProductName) {
    AppSession noBranch = session;
    noBranch.branch.reset();
    EXPECT_EQ(customerDisplayStoreTitle(noBranch), QStringLiteral("Acme Main Store"));
    EXPECT_EQ(customerDisplayBranchValue(noBranch), QStringLiteral("Acme Main Store"));
    EXPECT_EQ(customerDisplayStoreTitle(session), QStringLiteral("Acme Main Store \u00B7 City Centre"));
    EXPECT_EQ(customerDisplayBranchValue(session), QStringLiteral("City Centre"));
    EXPECT_EQ(customerDisplayStoreTitle(std::nullopt), QStringLiteral("Nelvo"));
    EXPECT_EQ(customerDisplayBranchValue(std::nullopt), QStringLiteral("Nelvo"));
    // A branch with an empty name is not the same as no branch: the title drops the separator and
    // shows the store alone, but the branch value stays empty instead of falling back on the
    // store.
    AppSession blankBranch = session;
    blankBranch.branch->name.clear();
    EXPECT_EQ(customerDisplayStoreTitle(blankBranch), QStringLiteral("Acme Main Store"));
    EXPECT_EQ(customerDisplayBranchValue(blankBranch), QString());

    // Replaced before the page is built, so its title comes from the session without a branch.
    container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(noBranch));
    open(1280);
    EXPECT_EQ(display->titleLabel()->text(), QStringLiteral("Acme Main Store"));
}

TEST_F(CustomerDisplayTest, TheDiscountRowShowsOnlyForADiscountAndTheClockRedrawsEvery30Seconds) {
    open(1280);
    CartTotals totals;
    totals.grandTotalMinor = 500;
    showCart(totals);
    EXPECT_FALSE(display->findChild<QWidget*>(QStringLiteral("displayDiscountRow")));
    totals.orderDiscountTotalMinor = 100;
    totals.lineDiscountTotalMinor = -100;  // a sum of zero is no discount either
    showCart(totals);
    EXPECT_FALSE(display->findChild<QWidget*>(QStringLiteral("displayDiscountRow")));
    // The two discounts now add up to 150, so the row has something to show.
    totals.lineDiscountTotalMinor = 50;
    showCart(totals);
    ASSERT_EVENTUALLY(display->findChild<QWidget*>(QStringLiteral("displayDiscountRow")));

    EXPECT_EQ(display->redrawTimer()->interval(), 30'000);
    EXPECT_TRUE(display->redrawTimer()->isActive());
    EXPECT_TRUE(display->timestampLabel()->text().contains(QStringLiteral(" \u2022 ")));
}

}  // namespace
}  // namespace nelvo
