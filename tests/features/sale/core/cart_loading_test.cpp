/*
 * Saves, clears and reloads carts through the repository and looks at the stored row where the
 * loaded cart alone would not tell enough. The storage id decides which cart is meant, and an id
 * without a row loads as an empty cart. runTask finishes each operation before the next begins,
 * which the tests need because each step reads what the one before it wrote.
 */
#include "core/logging/nelvo_logger.h"
#include "features/sale/domain/pos_cart_storage_id.h"

#include "checkout_store_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

using test::lineOf;
using test::stockedProduct;

class CartLoadingTest : public test::CheckoutStoreTest {};

TEST_F(CartLoadingTest, EachBranchHasItsOwnCartAndSwitchingBackFindsTheEarlierOne) {
    const AppSession session = test::checkoutSession();
    // The two ids are built from the same address and session and differ only in the branch.
    const std::string first = buildPosCartStorageId(
        {.baseUrl = "https://api.example.test/api/v1/", .branchId = "br-1", .session = &session});
    const std::string second = buildPosCartStorageId(
        {.baseUrl = "https://api.example.test/api/v1/", .branchId = "br-2", .session = &session});
    PosCart cart;
    cart.storeId = "s-1";
    cart.branchId = "br-1";
    cart.lines = {lineOf(stockedProduct("p-1", 5), 2)};
    cart.note = "for Ann";
    cart.vat5Certificate = CartVat5Certificate{"PRJ", "CERT", 1};
    cart.buyerAuthorizationCode = "AUTH";
    // The cart's own id was never set; the id passed here is the one it is stored under and comes
    // back with.
    runTask(repository->persistCart(cart, first));

    const PosCart other = runTask(repository->loadCart(second));
    EXPECT_EQ(other.id, second);
    EXPECT_TRUE(other.lines.empty());
    EXPECT_FALSE(other.storeId);
    // A cart that was never saved has no totals at all, unlike a cleared one, which loads with
    // totals of zero.
    EXPECT_FALSE(other.totals);

    const PosCart back = runTask(repository->loadCart(first));
    EXPECT_EQ(back.id, first);
    ASSERT_EQ(back.lines.size(), 1u);
    EXPECT_EQ(back.lines[0], cart.lines[0]);
    EXPECT_EQ(back.note, "for Ann");
    EXPECT_EQ(back.branchId, "br-1");
    ASSERT_TRUE(back.totals);
    // The test set no totals, so this amount was worked out on the way through the repository.
    EXPECT_EQ(back.totals->grandTotalMinor, 2000);
    // The fiscal fields live on screen only.
    EXPECT_FALSE(back.vat5Certificate);
    EXPECT_FALSE(back.buyerAuthorizationCode);
}

TEST_F(CartLoadingTest, ClearingLeavesAnEmptyCartRowEvenWhereThereWasNone) {
    // The second pass has no row beforehand, so clearing must create one and not merely update it.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored cart" : "no row");
        const std::string id = stored ? "active-cart::stored" : "active-cart::none";
        if (stored) {
            PosCart cart;
            cart.storeId = "s-1";
            // Filled with a customer, a store and a fee so that the checks on the row show they
            // were really removed.
            cart.customer = test::fullCustomer();
            cart.lines = {lineOf(stockedProduct("p-1", 5), 2)};
            cart.fees = {test::fixedFee(300)};
            runTask(repository->persistCart(cart, id));
        }
        const PosCart cleared = runTask(repository->clearCart(id));
        EXPECT_EQ(cleared.id, id);
        EXPECT_FALSE(cleared.storeId);
        EXPECT_FALSE(cleared.branchId);
        const auto row = cartRow(id);
        ASSERT_TRUE(row);
        // The row holds an empty JSON array as text, not a null.
        EXPECT_EQ(row->linesJson, "[]");
        EXPECT_EQ(row->feesJson, "[]");
        EXPECT_FALSE(row->customerId);
        EXPECT_FALSE(row->storeId);
        const PosCart loaded = runTask(repository->loadCart(id));
        EXPECT_TRUE(loaded.lines.empty());
        EXPECT_FALSE(loaded.customer);
        ASSERT_TRUE(loaded.totals);
        EXPECT_EQ(*loaded.totals, CartTotals{});
    }
}

TEST_F(CartLoadingTest, AnUndecodableRowOpensAsAnEmptyCartAndIsLogged) {
    log_buffer::clearForTests();
    const std::string id = "active-cart::broken";
    PosCart cart;
    cart.lines = {lineOf(stockedProduct("p-1", 5), 2)};
    // A broken line row, and a broken header of the older form that held the lines itself.
    for (const char* breaking :
         {"UPDATE pos_cart_line_entries SET line_json = '{\"quantity\":' WHERE cart_id = ?",
          "UPDATE pos_cart_entries SET lines_json = '[{\"quantity\":' WHERE id = ?"}) {
        SCOPED_TRACE(breaking);
        // Emptied on each pass, or the warning from the first breakage would satisfy the check for
        // the second.
        log_buffer::clearForTests();
        // Saved again on each pass, before the damage is done, so the breakage has a stored cart
        // to act on.
        runTask(repository->persistCart(cart, id));
        runTask(database->serializedWrite([&](SqlConnection& c) { c.execute(breaking, id); }));

        const PosCart loaded = runTask(repository->loadCart(id));
        EXPECT_EQ(loaded.id, id);
        EXPECT_TRUE(loaded.lines.empty());
        bool warned = false;
        for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
            // Event and level must match on the same entry; other entries in the log do no harm.
            warned =
                warned || (entry.event == "cart_row_undecodable" && entry.level == NelvoLogLevel::warning);
        }
        EXPECT_TRUE(warned);
    }
}

}  // namespace
}  // namespace nelvo
