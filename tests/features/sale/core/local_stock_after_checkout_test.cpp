/*
 * Checks how a sale lowers stock, at three depths. The first tests call PosRepository's line
 * helpers directly on values in memory, the next run a whole checkout and read the product rows
 * back, and the last apply a cart to the inventory snapshot rows of a branch. Throughout, a line's
 * quantity is turned into base units first and then taken off the product, its variant and its
 * branch entry. The expected figures rest on stockedProduct giving a box of 12 and a "br-1" branch
 * entry that starts at the product's own stock.
 */
#include "features/sale/data/repositories/pos_repository.h"

#include "database/tables/inventory_snapshot_entries.h"

#include "checkout_store_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

using test::lineOf;
using test::stockedProduct;

// The name is copied from u.code because the parameter has already been moved from by then.
PosUnit unit(std::string code, double factor) {
    PosUnit u;
    u.code = std::move(code);
    u.name = u.code;
    u.conversionFactor = factor;
    return u;
}

// Two of a unit count as 2 times its factor, so 2 boxes of 12 are 24. A factor of zero or below,
// an unknown code and a missing or empty code count as 1, which leaves the quantity at 2.
TEST(LineBaseQuantityTest, TheUnitFactorCountsWhenItIsPositive) {
    PosProduct product = stockedProduct("p", 0);
    product.units = {unit("box", 12), unit("zero", 0), unit("minus", -3)};
    PosProduct snapshotOnly = product;
    // "crate" exists in the snapshot's units only, so the 48 in the last case (2 x 24) can come
    // from nowhere but the fallback to the line's snapshot.
    snapshotOnly.units = {unit("crate", 24)};
    struct Case {
        const char* name;
        std::optional<std::string> unitCode;
        double expected;
    };
    const Case cases[] = {
        {"box of 12", "box", 24},
        {"factor 0 counts 1", "zero", 2},
        {"negative counts 1", "minus", 2},
        {"unknown unit", "bag", 2},
        {"no unit", std::nullopt, 2},
        {"empty unit", "", 2},
        {"unit only in the snapshot", "crate", 48},
    };
    for (const Case& c : cases) {
        CartLine line = lineOf(product, 2);
        line.unitCode = c.unitCode;
        line.productSnapshot = snapshotOnly;
        EXPECT_DOUBLE_EQ(PosRepository::_lineQuantityInBaseUnits(line, product), c.expected) << c.name;
    }
}

// Every call below gets the same product and returns a changed copy, so the results do not build
// up: each one starts again from 10 in stock, 4 red and 9 blue.
TEST(LineStockDeltaTest, LowersTrackedFiguresAndNeverBelowZero) {
    PosProduct product = stockedProduct("p", 10);
    PosVariant red;
    red.id = "v-red";
    red.stockOnHand = 4;
    PosVariant blue;
    blue.id = "v-blue";
    blue.stockOnHand = 9;
    product.variants = {red, blue};
    // A second branch with the same starting figure shows that just the branch named in the call
    // is lowered.
    PosBranchAvailability other;
    other.branchId = "br-2";
    other.stockOnHand = 10;
    product.branchSettings.push_back(other);

    CartLine line = lineOf(product, 6);
    line.variantId = "v-red";
    // Selling 6 red takes 10 to 4 on the product and on br-1, while the blue variant and br-2 keep
    // their figures.
    const PosProduct sold = PosRepository::_applyLineStockDelta(product, line, std::string("br-1"));
    EXPECT_DOUBLE_EQ(sold.stockOnHand, 4);
    EXPECT_DOUBLE_EQ(sold.variants[0].stockOnHand, 0);  // 4 - 6 stops at 0
    EXPECT_DOUBLE_EQ(sold.variants[1].stockOnHand, 9);
    EXPECT_DOUBLE_EQ(sold.branchSettings[0].stockOnHand, 4);
    EXPECT_DOUBLE_EQ(sold.branchSettings[1].stockOnHand, 10);

    // Without a branch the product's own figure still falls to 4, but no branch entry is touched.
    const PosProduct noBranch = PosRepository::_applyLineStockDelta(product, line, std::nullopt);
    EXPECT_DOUBLE_EQ(noBranch.stockOnHand, 4);
    EXPECT_DOUBLE_EQ(noBranch.branchSettings[0].stockOnHand, 10);

    // 3 boxes are 36 base units against 10 in stock, so both figures stop at 0 instead of reaching
    // -26.
    const PosProduct oversold =
        PosRepository::_applyLineStockDelta(product, lineOf(product, 3, "box"), "br-1");
    EXPECT_DOUBLE_EQ(oversold.stockOnHand, 0);
    EXPECT_DOUBLE_EQ(oversold.branchSettings[0].stockOnHand, 0);

    // The product's flag governs its own figure and its branch entries. A variant is lowered by
    // its own flag, so the two can differ within one product.
    product.trackInventory = false;
    const PosProduct untracked = PosRepository::_applyLineStockDelta(product, line, std::string("br-1"));
    EXPECT_DOUBLE_EQ(untracked.stockOnHand, 10);
    EXPECT_DOUBLE_EQ(untracked.branchSettings[0].stockOnHand, 10);
    EXPECT_DOUBLE_EQ(untracked.variants[0].stockOnHand, 0);  // a tracked variant still counts

    // A quantity of 0 must give back a product equal to the one passed in, in every compared
    // field.
    EXPECT_EQ(PosRepository::_applyLineStockDelta(product, lineOf(product, 0), "br-1"), product);
}

class LocalStockAfterCheckoutTest : public test::CheckoutStoreTest {};

TEST_F(LocalStockAfterCheckoutTest, LinesOfOneProductAddUpAndAMissingRowComesFromTheSnapshot) {
    PosProduct flour = stockedProduct("p-flour", 50);
    // The barcode is there for the index check at the end: rewriting the product row must neither
    // drop its index row nor add a second one.
    flour.barcodes = {"6001"};
    flour.primaryBarcode = "6001";
    storeProduct(flour);
    const PosProduct rice = stockedProduct("p-rice", 30);  // sold from a line, never stored
    PosCart cart;
    cart.id = "active-cart::x";
    cart.branchId = "br-1";
    // The two flour lines are kept apart by the rice line and use different units. Together they
    // take 12 + 4 from 50, which leaves 34; if each line started from the stored figure, the last
    // one written would leave 46 or 38.
    cart.lines = {lineOf(flour, 1, "box", "l-1"), lineOf(rice, 5, "pc", "l-2"),
                  lineOf(flour, 4, "pc", "l-3")};
    checkout(cart);

    const auto storedFlour = storedProduct("p-flour");
    ASSERT_TRUE(storedFlour);
    EXPECT_DOUBLE_EQ(storedFlour->stockOnHand, 50 - 12 - 4);
    EXPECT_DOUBLE_EQ(storedFlour->branchSettings[0].stockOnHand, 50 - 12 - 4);
    // Rice had no row before the sale. Checkout creates one from the line's snapshot with the sale
    // already taken off, 30 - 5 = 25.
    const auto storedRice = storedProduct("p-rice");
    ASSERT_TRUE(storedRice);
    EXPECT_DOUBLE_EQ(storedRice->stockOnHand, 25);
    EXPECT_EQ(storedRice->name, rice.name);
    // The rewritten row keeps its barcode index, so scanning still finds the product.
    const auto barcodeRows = runTask(database->read([&](SqlConnection& c) {
        return tables.posBarcodeIndexEntries().select(
            c, db::eq(&db::PosBarcodeIndexEntry::productId, "p-flour"));
    }));
    ASSERT_EQ(barcodeRows.size(), 1u);
    EXPECT_EQ(barcodeRows[0].normalizedBarcode, "6001");
}

// The row holds 7 and the line's snapshot claims 500. A result of 5 shows that the row was the
// starting point, since the snapshot would have led to 498. The cart has no branch, and the
// product's figure falls all the same.
TEST_F(LocalStockAfterCheckoutTest, TheStoredProductIsLoweredNotTheLinesSnapshot) {
    storeProduct(stockedProduct("p-salt", 7));
    PosCart cart;
    cart.id = "active-cart::x";
    cart.lines = {lineOf(stockedProduct("p-salt", 500), 2)};  // a stale snapshot
    checkout(cart);
    EXPECT_DOUBLE_EQ(storedProduct("p-salt")->stockOnHand, 5);
}

// Sale after sale of one product: each lowers what the one before left, and a unit list or
// branch entry rewritten by the catalogue in between counts from then on, never a list read or
// written by an earlier sale.
TEST_F(LocalStockAfterCheckoutTest, EachSaleLowersWhatTheStoredRowHoldsNow) {
    storeProduct(stockedProduct("p-oil", 100));
    PosCart cart;
    cart.id = "active-cart::x";
    cart.branchId = "br-1";
    // This line is never refreshed: its snapshot says 100 in stock and 12 to a box through all
    // three checkouts.
    cart.lines = {lineOf(stockedProduct("p-oil", 100), 1, "box")};

    checkout(cart);
    checkout(cart);
    EXPECT_DOUBLE_EQ(storedProduct("p-oil")->stockOnHand, 100 - 12 - 12);
    EXPECT_DOUBLE_EQ(storedProduct("p-oil")->branchSettings.at(0).stockOnHand, 100 - 12 - 12);

    // The stored box shrinks to 6 while the cart's snapshot still says 12. Ending at 54 rather
    // than 48 shows that the factor is taken from the stored row.
    PosProduct repacked = stockedProduct("p-oil", 60);
    repacked.units = {unit("pc", 1), unit("box", 6)};
    storeProduct(repacked);
    checkout(cart);
    const PosProduct stored = storedProduct("p-oil").value();
    EXPECT_DOUBLE_EQ(stored.stockOnHand, 60 - 6);
    EXPECT_DOUBLE_EQ(stored.branchSettings.at(0).stockOnHand, 60 - 6);
}

// Compares the database entry before and after a sale, so that a column lost or re-encoded on the
// way through the product model would show up.
TEST_F(LocalStockAfterCheckoutTest, ASaleRewritesOnlyTheStockOfTheStoredRow) {
    PosProduct tea = stockedProduct("p-tea", 40);
    tea.description = "Loose leaf";
    tea.tags = {"hot", "leaf"};
    PosVariant green;
    green.id = "v-green";
    green.name = "Green";
    green.sku = "TEA-G";
    green.stockOnHand = 10;
    tea.variants = {green};
    storeProduct(tea);
    // Reads the raw entry and not the decoded product, because the JSON columns have to be
    // compared as text.
    const auto row = [&] {
        return runTask(database->read(
            [&](SqlConnection& c) { return tables.posProductEntries().findByKey(c, "p-tea"); }));
    };
    const std::optional<db::PosProductEntry> before = row();
    ASSERT_TRUE(before);

    CartLine line = lineOf(tea, 1, "box", "l-1");
    line.variantId = "v-green";
    PosCart cart;
    cart.id = "active-cart::x";
    cart.branchId = "br-1";
    cart.lines = {line};
    checkout(cart);

    const auto stored = storedProduct("p-tea");
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->stockOnHand, 40 - 12);
    EXPECT_DOUBLE_EQ(stored->branchSettings.at(0).stockOnHand, 40 - 12);
    ASSERT_EQ(stored->variants.size(), 1u);
    EXPECT_DOUBLE_EQ(stored->variants[0].stockOnHand, 0);  // 10 - 12 stops at 0
    EXPECT_EQ(stored->variants[0].sku, "TEA-G");
    EXPECT_EQ(stored->variants[0].name, "Green");

    // The four columns a sale may change are set back to their old values, and whatever still
    // differs is an unwanted change. The variants text is checked first, since copying the old one
    // over it would hide a sale that never wrote it.
    db::PosProductEntry after = row().value();
    EXPECT_NE(after.variantsJson, before->variantsJson);
    after.stockOnHand = before->stockOnHand;
    after.variantsJson = before->variantsJson;
    after.branchSettingsJson = before->branchSettingsJson;
    after.updatedAt = before->updatedAt;
    EXPECT_EQ(after, *before);
}

// Stored lists in a form the encoder would not write (spaced, keys out of order): a sale that does
// not lower a list must leave its text exactly as stored, and one that lowers nothing must not
// touch the row at all.
TEST_F(LocalStockAfterCheckoutTest, ASaleWritesBackOnlyTheFiguresItLowered) {
    const std::string storedVariants =
        R"([ {"stockOnHand": 10, "id": "v-green", "trackInventory": true, "name": "Green"} ])";
    const std::string storedBranches = R"([ {"stockOnHand": 40, "branchId": "br-1"} ])";
    struct Case {
        const char* name;
        bool tracked;
        std::string branchId;
        std::optional<std::string> variantId;
        double quantity;
        bool stockWritten;
        bool variantsWritten;
        bool branchesWritten;
    };
    // The three flags at the end of a case say which columns the sale must change. The variant and
    // the branch entry are judged separately from the product's figure: an untracked product with
    // a tracked variant changes the variants alone.
    const Case cases[] = {
        {"plain line in a branch", true, "br-1", std::nullopt, 2, true, false, true},
        {"plain line, branch without an entry", true, "br-9", std::nullopt, 2, true, false, false},
        {"variant line, branch without an entry", true, "br-9", "v-green", 2, true, true, false},
        {"variant line in a branch", true, "br-1", "v-green", 2, true, true, true},
        {"untracked product, tracked variant", false, "br-1", "v-green", 2, false, true, false},
        {"untracked product", false, "br-1", std::nullopt, 2, false, false, false},
        {"nothing sold", true, "br-1", "v-green", 0, false, false, false},
    };
    for (const Case& c : cases) {
        PosProduct tea = stockedProduct("p-tea", 40);
        tea.trackInventory = c.tracked;
        storeProduct(tea);
        // The lists are put in by plain SQL after storeProduct, which keeps their unusual spacing
        // and key order. Saving them through the product model would store the encoder's form, and
        // an unneeded rewrite could no longer be seen.
        runTask(database->serializedWrite([&](SqlConnection& connection) {
            connection
                .prepare(
                    "UPDATE pos_product_entries SET variants_json = ?1, branch_settings_json = ?2 "
                    "WHERE id = 'p-tea'")
                .bind(1, storedVariants)
                .bind(2, storedBranches)
                .run();
        }));
        const auto row = [&] {
            return runTask(database->read([&](SqlConnection& c) {
                       return tables.posProductEntries().findByKey(c, "p-tea");
                   }))
                .value();
        };
        const db::PosProductEntry before = row();
        // Time has to move between storing and selling; otherwise a rewritten row could carry the
        // same updatedAt as before and pass for an untouched one.
        clock.advance(std::chrono::minutes(1));

        CartLine line = lineOf(tea, c.quantity, "pc", "l-1");
        line.variantId = c.variantId;
        PosCart cart;
        cart.id = "active-cart::x";
        cart.branchId = c.branchId;
        cart.lines = {line};
        checkout(cart);

        const db::PosProductEntry after = row();
        EXPECT_EQ(after.stockOnHand != before.stockOnHand, c.stockWritten) << c.name;
        // The lists are compared with the exact text stored above, so re-encoding a list without
        // changing its figures counts as a write too.
        EXPECT_EQ(after.variantsJson != storedVariants, c.variantsWritten) << c.name;
        EXPECT_EQ(after.branchSettingsJson != storedBranches, c.branchesWritten) << c.name;
        const bool written = c.stockWritten || c.variantsWritten || c.branchesWritten;
        // updatedAt must move exactly when at least one of the three columns was written, which
        // makes it the sign that the row was left alone.
        EXPECT_EQ(after.updatedAt != before.updatedAt, written) << c.name;
        // A list that is written back is the encoder's form of what was lowered.
        const PosProduct stored = storedProduct("p-tea").value();
        // Selling 2 takes the variant from 10 to 8 and, further down, the branch entry from 40 to
        // 38. The name must survive the decoding and encoding in between.
        if (c.variantsWritten) {
            EXPECT_EQ(after.variantsJson, model_fields::localValue(stored.variants).dump()) << c.name;
            EXPECT_DOUBLE_EQ(stored.variants.at(0).stockOnHand, 8) << c.name;
            EXPECT_EQ(stored.variants.at(0).name, "Green") << c.name;
        }
        if (c.branchesWritten) {
            EXPECT_EQ(after.branchSettingsJson, model_fields::localValue(stored.branchSettings).dump())
                << c.name;
            EXPECT_DOUBLE_EQ(stored.branchSettings.at(0).stockOnHand, 38) << c.name;
        }
    }
}

// Works on the inventory snapshot rows rather than the product rows. Tests seed rows of 100 on
// hand for store s-1 and branch br-1, apply a cart and read the figure back by row id.
class OperationsStockAfterCheckoutTest : public test::CheckoutStoreTest {
protected:
    void seedStockRow(const std::string& id, const std::string& productId,
                      std::optional<std::string> variantId = std::nullopt) {
        Json payload{{"id", id},
                     {"store_id", "s-1"},
                     {"branch_id", "br-1"},
                     {"store_product_id", productId},
                     {"on_hand_quantity", 100},
                     {"available_quantity", 100}};
        // The variant is recorded in the payload alone; no column of the inserted row names it. A
        // row without this key stands for the product as a whole.
        if (variantId) {
            payload["store_product_variant_id"] = *variantId;
        }
        runTask(database->serializedWrite([&](SqlConnection& connection) {
            db::InventorySnapshotEntriesCompanion row;
            row.id = id;
            row.storeId = std::string("s-1");
            row.branchId = std::string("br-1");
            row.storeProductId = productId;
            row.productName = std::string("Flour");
            row.onHandQuantity = 100.0;
            row.payloadJson = payload.dump();
            row.updatedAt = DateTime::now(clock);
            tables.inventorySnapshotEntries().insert(connection, row);
        }));
    }

    // The id must belong to a seeded row, because the entry found is read without a check for a
    // missing one.
    double onHand(const std::string& id) {
        return runTask(database->read([&](SqlConnection& c) {
                   return tables.inventorySnapshotEntries().findByKey(c, id);
               }))
            ->onHandQuantity;
    }

    // The blanks around the store id are deliberate: the cart must still match rows stored under
    // "s-1". The lines are 2 boxes (24), 3 pieces of the red variant and a line of 0 that must
    // move nothing.
    PosCart soldCart() {
        PosProduct flour = stockedProduct("p-flour", 50);
        PosCart cart;
        cart.id = "active-cart::x";
        cart.storeId = " s-1 ";
        cart.branchId = "br-1";
        CartLine red = lineOf(flour, 3, "pc", "l-2");
        red.variantId = "v-red";
        cart.lines = {lineOf(flour, 2, "box", "l-1"), red, lineOf(flour, 0, "pc", "l-3")};
        return cart;
    }
};

TEST_F(OperationsStockAfterCheckoutTest, SoldLinesLowerTheBranchRowsInBaseUnits) {
    seedStockRow("st-flour", "p-flour");
    seedStockRow("st-flour-red", "p-flour", "v-red");
    runTask(repository->applyInventoryAdjustmentForCart(soldCart(), "sale"));
    // The product's row takes both lines, 24 + 3, which leaves 73, while the variant's row takes
    // just its own 3 and ends at 97.
    EXPECT_DOUBLE_EQ(onHand("st-flour"), 100 - 24 - 3);
    EXPECT_DOUBLE_EQ(onHand("st-flour-red"), 100 - 3);
}

TEST_F(OperationsStockAfterCheckoutTest, NoStockMovesForDocumentsThatMoveNoGoodsOrWithoutABranch) {
    seedStockRow("st-flour", "p-flour");
    PosCart noBranch = soldCart();
    // A branch id of blanks counts as no branch, in the same way as the missing store id below.
    noBranch.branchId = "  ";
    PosCart noStore = soldCart();
    noStore.storeId = std::nullopt;
    const std::pair<PosCart, std::string> cases[] = {
        {soldCart(), "quotation"},
        {soldCart(), "proforma_invoice"},
        {soldCart(), "delivery_note"},
        {noBranch, "sale"},
        {noStore, "sale"},
    };
    // All cases share the one seeded row, so stock moved by one of them would also fail those that
    // follow.
    for (const auto& [cart, type] : cases) {
        runTask(repository->applyInventoryAdjustmentForCart(cart, type));
        EXPECT_DOUBLE_EQ(onHand("st-flour"), 100) << type;
    }
}

}  // namespace
}  // namespace nelvo
