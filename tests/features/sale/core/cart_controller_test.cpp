/*
 * Drives the cart controller against a real cart table and checks that what it shows, what it
 * stores and how often it writes agree. A fixture wires a provider container to a database in a
 * temporary directory, and the tests can change the storage id, the branch stock stream and the
 * tax profiles while they run. A test first lets the cart load, then runs adds, edits, reloads or
 * catalogue syncs. It then compares the cart on screen with the row read back from the table. The
 * controller's store generation serves as a write counter: an unchanged number means that nothing
 * was stored. Triggers on the cart table make writes fail on demand, and gates hold writes open to
 * fix the order in which overlapping ones finish.
 */
#include "features/sale/presentation/controllers/cart_controller.h"
#include "core/state/state.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "gate.h"
#include "local_stores.h"
#include "run_task.h"
#include "stored_lines.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace nelvo {
namespace {

using test::runTask;
using Stocks = std::vector<InventoryStockRecord>;

// Holds the id of the active cart row. The fixture's override watches it, so setting another
// string here switches the controller to another cart.
const NotifierProvider<PosStateNotifier<std::string>> testStorageIdProvider{"testStorageIdProvider"};

// The codes are built from the id: "a" gets the SKU "SKU-a" and the barcode "600a", which the
// variant test relies on. Inventory tracking stays at its default; tracked() turns it on.
PosProduct product(std::string id, std::int64_t priceMinor) {
    PosProduct p;
    p.id = std::move(id);
    p.storeId = "s-1";
    // From here on the id is read through p.id, because the parameter has been moved from.
    p.name = "Product " + p.id;
    p.sku = "SKU-" + p.id;
    p.primaryBarcode = "600" + p.id;
    p.baseUnitCode = "pcs";
    p.priceMinor = priceMinor;
    return p;
}

// A product whose stock limits the cart: onHand is the most that a sale may put in, unless the
// document type takes no stock.
PosProduct tracked(std::string id, std::int64_t priceMinor, double onHand) {
    PosProduct p = product(std::move(id), priceMinor);
    p.trackInventory = true;
    p.stockOnHand = onHand;
    return p;
}

// Carries no SKU or barcode, so a cart line for it has to fall back on the product's codes.
// Tracking is off, so the variant brings no stock limit of its own.
PosVariant untrackedVariant(std::string id, std::string name) {
    PosVariant variant;
    variant.id = std::move(id);
    variant.name = std::move(name);
    variant.trackInventory = false;
    return variant;
}

// On-hand and available quantities are equal, so a test does not depend on which of the two is
// read. The branch matches the active branch "br-1" of the fixture.
InventoryStockRecord stockRow(const std::string& productId, double available) {
    InventoryStockRecord row;
    row.id = "stock-" + productId;
    row.storeProductId = productId;
    row.branchId = "br-1";
    row.onHandQuantity = available;
    row.availableQuantity = available;
    return row;
}

// The controller over a real cart table, in store "s-1" and branch "br-1", with the branch stock
// stream and the storage id in the test's hands.
class CartControllerTest : public test::TempDirTest {
protected:
    // All overrides are registered before a test first reads the cart provider, so the controller
    // is built on the test's repository, ids, stock and tax profiles from the start.
    void SetUp() override {
        test::TempDirTest::SetUp();
        database = file.open();
        local = std::make_shared<CatalogueLocalStore>(database);
        PosRepositoryCollaborators collaborators;
        collaborators.catalogue = local;
        // The cart store sits beside the catalogue store on the same database. stored() reaches it
        // through the same helper, so it reads the rows the repository writes.
        nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
        // The repository prices with the same service type as the controller, which is what lets a
        // test compare the cart's totals with the checkout's.
        collaborators.pricing = [] { return CartPricingService(); };
        repository = std::make_shared<PosRepository>(std::move(collaborators));

        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("s-1"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("br-1"));
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        // Watching instead of reading is what ties the active cart to the test's provider: a later
        // set() on it leads to a reload under the new id.
        container.overrideWith(activeCartStorageIdProvider,
                               [](Ref& ref) { return ref.watch(testStorageIdProvider); });
        container.overrideWith(posInventoryBranchStocksProvider, [this](Ref&, StreamSink<Stocks> sink) {
            // Keeps the sink so that a test can push stock later. A rebuilt provider replaces it,
            // so stockSink refers to the stream opened last.
            stockSink.emplace(sink);
            // Sends a first value at once, an empty list unless the test filled it, so nothing
            // that waits for branch stock hangs.
            sink.add(stocks);
        });
        // Reads the taxProfiles member each time the provider is built. A test that changes the
        // member must also invalidate the provider before the new list is seen.
        container.overrideWith(taxProfilesProvider, [this](Ref&) { return profilesTask(taxProfiles); });
        // The same id is the default argument of stored(), so tests that do not switch carts
        // compare matching rows.
        container.notifier(testStorageIdProvider)->set("active-cart::one");
    }

    // The list is taken by value so that it lives in the coroutine's own frame and does not depend
    // on the member while the task is pending.
    static QCoro::Task<std::vector<PosTaxProfile>> profilesTask(std::vector<PosTaxProfile> profiles) {
        co_return profiles;
    }

    std::shared_ptr<CartController> controller() { return container.notifier(cartControllerProvider); }
    // Waits until the cart provider has a value. Call it before shown(), and again after an
    // invalidation to wait for the reload.
    PosCart loaded() { return runTask(container.future(cartControllerProvider)); }
    // Dereferences the value without a check, so the cart must have loaded already. The result is
    // a copy, so a cart taken before an edit keeps its old content for later comparison.
    PosCart shown() { return *container.read(cartControllerProvider).valueOrNull(); }
    // Reads the row back through newly obtained stores and not through the controller, so it
    // proves what reached the table and not what the controller remembers.
    PosCart stored(std::string id = "active-cart::one") {
        return runTask(nelvo::test::localStoresBeside(local).carts->readCart(std::move(id)));
    }
    // Replaces the whole catalogue of the store. A product missing from the list is gone
    // afterwards, which is how tests model a delisted article.
    void saveCatalogue(std::vector<PosProduct> products) {
        runTask(local->replaceCatalog({}, std::move(products), "s-1"));
    }
    // Runs one add to its end. The result is false when nothing was added, and a failed write
    // comes out as an exception.
    bool add(PosProduct p, AddProductOptions options = {}) {
        return runTask(controller()->addProduct(std::move(p), std::nullopt, std::move(options)));
    }
    // Makes later cart writes fail inside SQLite, so the real error path runs without a fake
    // store. Both triggers are needed because saving a cart may insert a row or update the
    // existing one. Reads still work, so stored() can show what survived.
    void refuseCartWrites() {
        runTask(database->serializedWrite([](SqlConnection& connection) {
            connection.exec(
                "CREATE TRIGGER refuse_cart_insert BEFORE INSERT ON pos_cart_entries "
                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
            connection.exec(
                "CREATE TRIGGER refuse_cart_update BEFORE UPDATE ON pos_cart_entries "
                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }));
    }

    // Undoes refuseCartWrites() and must follow it: dropping a trigger that does not exist is an
    // error in SQLite, as is creating one twice.
    void allowCartWrites() {
        runTask(database->serializedWrite([](SqlConnection& connection) {
            connection.exec("DROP TRIGGER refuse_cart_insert");
            connection.exec("DROP TRIGGER refuse_cart_update");
        }));
    }

    test::TestDatabaseFile file{path()};
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<CatalogueLocalStore> local;
    std::shared_ptr<PosRepository> repository;
    Stocks stocks;
    std::vector<PosTaxProfile> taxProfiles;
    // Empty until the stock provider is first built, so a test has to load the cart before it
    // pushes stock.
    std::optional<StreamSink<Stocks>> stockSink;
    // Declared last so that it is destroyed first, while the members its overrides reach through
    // the captured fixture still exist.
    ProviderContainer container;
};

// Two units at 1000 must give a total of 2000, on screen and in the row alike.
TEST_F(CartControllerTest, AddingStoresThePricedCartInTheActiveScope) {
    loaded();
    ASSERT_TRUE(add(product("a", 1000), {.quantity = 2}));

    const PosCart cart = shown();
    EXPECT_EQ(cart.id, "active-cart::one");
    EXPECT_EQ(cart.storeId, "s-1");
    EXPECT_EQ(cart.branchId, "br-1");
    ASSERT_EQ(cart.lines.size(), 1u);
    EXPECT_EQ(cart.lines[0].unitCode, "pcs");  // no sale unit: the base unit
    EXPECT_EQ(cart.lines[0].productSnapshot, product("a", 1000));
    ASSERT_TRUE(cart.totals);
    EXPECT_EQ(cart.totals->grandTotalMinor, 2000);

    const PosCart row = stored();
    // The table does not keep a whole product snapshot, so the shown lines are first reduced to
    // the form a row can hold. Comparing them directly would fail on fields that are not stored.
    EXPECT_EQ(row.lines, test::linesAsStored(cart.lines));
    EXPECT_EQ(row.totals, cart.totals);
}

TEST_F(CartControllerTest, StockLimitsWhatAnAddPutsInUnlessTheDocumentTakesNoStock) {
    loaded();
    const PosProduct scarce = tracked("a", 500, 2);
    // Asking for 3 with 2 in stock still succeeds, but the line is cut to 2.
    ASSERT_TRUE(add(scarce, {.quantity = 3}));
    ASSERT_EQ(shown().lines.size(), 1u);
    EXPECT_DOUBLE_EQ(shown().lines[0].quantity, 2);

    const PosCart before = shown();
    const std::uint64_t generation = controller()->storeGeneration();
    // The line already holds both units, so there is no room for one more. The add reports false
    // and leaves cart and row alone.
    EXPECT_FALSE(add(scarce));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(controller()->storeGeneration(), generation);  // nothing written

    EXPECT_FALSE(add(tracked("none", 500, 0)));
    // Zero is refused for an untracked product too, so this refusal comes from the quantity and
    // not from stock.
    EXPECT_FALSE(add(product("b", 500), {.quantity = 0}));

    // A quotation takes no stock, so the product refused a moment ago with 0 on hand now goes in
    // with the full 5.
    container.notifier(checkoutDocumentTypeProvider)->set("quotation");
    ASSERT_TRUE(add(tracked("none", 500, 0), {.quantity = 5}));
    EXPECT_DOUBLE_EQ(shown().lines.back().quantity, 5);
}

// A product whose price the service sent unreadable is refused with the reason, while an
// explicit 0 sells for nothing.
TEST_F(CartControllerTest, AProductWithAnUnreadablePriceIsRefusedAndAFreeOneIsAdded) {
    loaded();
    const PosProduct unreadable = PosProduct::fromApi(Json{{"id", "x"}, {"name", "X"}, {"price", "abc"}});
    try {
        add(unreadable);
        // ADD_FAILURE records the failure without leaving the test, so the checks below still
        // report what ended up in the cart.
        ADD_FAILURE() << "the product went into the cart";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), CartController::kUnreadablePriceMessage);
    }
    EXPECT_TRUE(shown().lines.empty());
    EXPECT_TRUE(stored().lines.empty());

    // A price of 0 that was really sent differs from one that could not be read: the line is
    // accepted and the total is 0.
    ASSERT_TRUE(add(PosProduct::fromApi(Json{{"id", "free"}, {"name", "Free"}, {"price", 0}})));
    ASSERT_EQ(shown().lines.size(), 1u);
    EXPECT_EQ(shown().totals->grandTotalMinor, 0);
}

TEST_F(CartControllerTest, AnEqualArticleGrowsItsLineAndADifferentNoteStartsANewOne) {
    loaded();
    const PosVariant red = untrackedVariant("v-red", "Red");
    PosProduct shirt = product("a", 1000);
    shirt.variants = {red};

    ASSERT_TRUE(add(shirt, {.note = "gift", .variant = red}));
    // Copied before the next add, so its id can show whether that add grew this line or replaced
    // it.
    const CartLine first = shown().lines.at(0);
    EXPECT_EQ(first.sku, "SKU-a");  // a variant without codes of its own takes the product's
    EXPECT_EQ(first.barcode, "600a");
    EXPECT_EQ(first.variantName, "Red");

    // Product, variant and note match the first line, so the quantities join: 1 + 2 = 3. The
    // override of 700 does not take part in the match and is dropped, so the line keeps its price
    // of 1000.
    ASSERT_TRUE(add(shirt, {.note = "gift", .quantity = 2, .unitPriceOverrideMinor = 700, .variant = red}));
    ASSERT_EQ(shown().lines.size(), 1u);
    EXPECT_EQ(shown().lines[0].id, first.id);
    EXPECT_DOUBLE_EQ(shown().lines[0].quantity, 3);
    EXPECT_EQ(shown().lines[0].unitPriceMinor, 1000);

    // The note is part of what makes two lines equal. "wrap" in place of "gift" therefore opens a
    // second line for the same variant.
    ASSERT_TRUE(add(shirt, {.note = "wrap", .variant = red}));
    ASSERT_EQ(shown().lines.size(), 2u);
    EXPECT_EQ(stored().lines.size(), 2u);
}

TEST_F(CartControllerTest, TwoOverlappingAddsEndWithOneStoredCartHoldingBoth) {
    loaded();
    // Line counts in the order listeners were told, so that a state shown for a moment can be
    // checked and not just the final one.
    std::vector<std::size_t> lineCounts;
    QObject listener;
    container.listen(cartControllerProvider, &listener, [&](const AsyncValue<PosCart>& value) {
        if (const PosCart* cart = value.valueOrNull()) {
            lineCounts.push_back(cart->lines.size());
        }
    });

    // Neither is awaited before the other starts, as with two fast scans.
    QCoro::Task<bool> first = controller()->addProduct(product("a", 1000), std::nullopt);
    // A QCoro task runs as soon as it is called, up to its first suspension. Both adds are thus
    // under way before runTask waits for either.
    QCoro::Task<bool> second = controller()->addProduct(product("b", 250), std::nullopt);
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_TRUE(runTask(std::move(second)));

    EXPECT_EQ(shown().lines.size(), 2u);
    EXPECT_EQ(shown().totals->grandTotalMinor, 1250);
    EXPECT_EQ(stored().lines, test::linesAsStored(shown().lines));
    // The first write's answer arrived after the second add began: it never showed its one line.
    const auto both = std::find(lineCounts.begin(), lineCounts.end(), 2u);
    // From the first cart with two lines on, a count of 1 must not return. Counts of 1, 2, 2 pass,
    // while 1, 2, 1, 2 would mean that the first write's answer briefly hid the second line.
    ASSERT_NE(both, lineCounts.end());
    EXPECT_EQ(std::count(both, lineCounts.end(), 1u), 0);
}

TEST_F(CartControllerTest, AFailedWriteRestoresThePreviousCartRepricedAndFailsTheAdd) {
    loaded();
    ASSERT_TRUE(add(product("a", 1000)));
    const PosCart before = shown();
    refuseCartWrites();

    try {
        add(product("b", 250));
        // FAIL leaves the test at once, so the rollback checks below run after a real failure and
        // not after an unexpected success.
        FAIL() << "the add succeeded";
    } catch (const std::exception& error) {
        // The text raised by the trigger has to reach the caller, so the cashier can be told why
        // the add failed.
        EXPECT_NE(std::string(error.what()).find("disk is full"), std::string::npos) << error.what();
    }
    EXPECT_EQ(shown().lines, before.lines);
    // The restored cart is priced again and not just put back, so its totals must equal a new
    // calculation over the earlier cart.
    EXPECT_EQ(shown().totals, CartPricingService().calculate(before));
    EXPECT_EQ(stored().lines, test::linesAsStored(before.lines));
}

// Every add shows the cart it starts from with the line added and priced, then the cart as stored;
// a failed one shows the cart it started from again. Whatever came between (a failure, a reload
// that took the lines from the catalogue, another edit, two adds at once), the next add starts from
// the cart on screen.
TEST_F(CartControllerTest, ListenersSeeEachAddShownThenStoredStartingFromTheCartOnScreen) {
    PosProduct a = product("a", 1000);
    saveCatalogue({a, product("b", 250)});
    loaded();
    std::vector<PosCart> seen;
    QObject listener;
    container.listen(cartControllerProvider, &listener, [&](const AsyncValue<PosCart>& value) {
        // Loading and error states are skipped, so the indexes into seen count carts and nothing
        // else.
        if (value.isData()) {
            seen.push_back(*value.valueOrNull());
        }
    });
    // The add of `productId` after `before`: seen from `from` on, the optimistic cart, then the
    // stored one.
    const auto expectShownThenStored = [&](const PosCart& before, const std::string& productId,
                                           std::size_t from, const char* step) {
        SCOPED_TRACE(step);
        // One add means exactly two notifications. One more would be an extra redraw, and one
        // fewer would mean that the optimistic or the stored cart was not shown.
        ASSERT_EQ(seen.size(), from + 2);
        const PosCart& optimistic = seen[from];
        const PosCart& stored = seen[from + 1];
        ASSERT_GE(optimistic.lines.size(), before.lines.size());
        bool grew = false;
        for (std::size_t i = 0; i < before.lines.size(); ++i) {
            // Matching by product id is enough here because these products are added without
            // variants or notes, so each has at most one line.
            if (before.lines[i].productId != productId) {
                EXPECT_EQ(optimistic.lines[i], before.lines[i]) << i;
                continue;
            }
            // The expected line differs from the old one in quantity alone. Comparing the whole
            // line catches any other field the add might touch.
            CartLine grown = before.lines[i];
            grown.quantity += 1;
            EXPECT_EQ(optimistic.lines[i], grown) << i;
            grew = true;
        }
        // A product already in the cart raises a quantity and keeps the line count; a new one
        // appends a single line at the end.
        EXPECT_EQ(optimistic.lines.size(), before.lines.size() + (grew ? 0 : 1));
        if (!grew) {
            EXPECT_EQ(optimistic.lines.back().productId, productId);
        }
        EXPECT_EQ(optimistic.totals, CartPricingService().calculate(optimistic));
        // The optimistic cart still carries the old timestamp and the stored one a new timestamp.
        // That difference tells the two notifications apart, since their lines and totals are
        // equal.
        EXPECT_EQ(optimistic.updatedAt, before.updatedAt);
        EXPECT_EQ(stored.lines, optimistic.lines);
        EXPECT_EQ(stored.totals, optimistic.totals);
        EXPECT_NE(stored.updatedAt, optimistic.updatedAt);
        EXPECT_EQ(stored, shown());
        // Needs this-> because the local reference named stored hides the fixture's method.
        EXPECT_EQ(this->stored().lines, test::linesAsStored(stored.lines));
    };
    const auto addSeen = [&](const PosProduct& p, const char* step) {
        // The cart and the position in seen must both be taken before the add, as they mark where
        // its two notifications begin.
        const PosCart before = shown();
        const std::size_t from = seen.size();
        ASSERT_TRUE(add(p));
        expectShownThenStored(before, p.id, from, step);
    };

    addSeen(a, "first line");
    addSeen(product("b", 250), "second line");
    addSeen(a, "the first line grows");
    EXPECT_DOUBLE_EQ(shown().lines[0].quantity, 2);

    const PosCart beforeFailure = shown();
    refuseCartWrites();
    std::size_t from = seen.size();
    // The failed add also notifies twice: first the optimistic cart with three lines, then the
    // two-line cart from before, equal in full, timestamp included.
    EXPECT_ANY_THROW(add(product("c", 100)));
    ASSERT_EQ(seen.size(), from + 2);
    EXPECT_EQ(seen[from].lines.size(), 3u);
    EXPECT_EQ(seen[from + 1], beforeFailure);
    runTask(database->serializedWrite([](SqlConnection& c) {
        c.exec("DROP TRIGGER refuse_cart_insert");
        c.exec("DROP TRIGGER refuse_cart_update");
    }));
    addSeen(product("d", 100), "after a failed write");

    // The rename reaches the cart through a reload and not through an edit. The next add must
    // start from the reloaded lines, or the old name would come back.
    a.name = "Renamed";
    saveCatalogue({a, product("b", 250)});
    container.invalidate(cartControllerProvider);
    ASSERT_EQ(loaded().lines[0].productName, "Renamed");
    addSeen(product("e", 100), "after a reload");
    EXPECT_EQ(shown().lines[0].productName, "Renamed");

    // Sets the second line, product "b", to 5, so the add that follows would reveal an outdated
    // starting cart by a quantity of 1.
    runTask(controller()->updateQuantity(shown().lines[1].id, 5));
    addSeen(product("g", 100), "after another edit");
    EXPECT_DOUBLE_EQ(shown().lines[1].quantity, 5);

    // Two adds at once: the first one's answer comes after the second began, and is not shown.
    const PosCart beforeBoth = shown();
    from = seen.size();
    QCoro::Task<bool> first = controller()->addProduct(product("h", 100), std::nullopt);
    QCoro::Task<bool> second = controller()->addProduct(product("i", 100), std::nullopt);
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_TRUE(runTask(std::move(second)));
    // Three notifications and not four: the optimistic cart with "h", the optimistic cart with "h"
    // and "i", then the stored cart with both.
    ASSERT_EQ(seen.size(), from + 3);
    EXPECT_EQ(seen[from].lines.size(), beforeBoth.lines.size() + 1);
    // The optimistic cart of the first add serves as the starting cart of the second, since that
    // was on screen when the second began.
    expectShownThenStored(seen[from], "i", from + 1, "two adds at once");
    addSeen(product("j", 100), "after two adds at once");
    // Three more lines than before the pair: "h", "i" and "j".
    EXPECT_EQ(shown().lines.size(), beforeBoth.lines.size() + 3);
}

// Every edit goes the way an add goes: shown at once, stored, and after a failed write the cart
// from before is shown again. The add after each edit starts from the edited cart on screen.
TEST_F(CartControllerTest, EveryEditIsShownStoredOrRolledBackAndTheNextAddStartsFromIt) {
    using Edit = std::function<QCoro::Task<void>(CartController&, const PosCart&)>;
    // One edit and its expected effect. The edit gets the cart on screen to look up line ids, and
    // expected makes the same change on a plain copy. The cases run in order on one cart, so each
    // starts from what the previous one left.
    struct Case {
        const char* name;
        Edit edit;
        std::function<void(PosCart&)> expected;
    };
    const Case cases[] = {
        {"quantity",
         [](CartController& c, const PosCart& cart) { return c.updateQuantity(cart.lines[1].id, 4); },
         [](PosCart& cart) { cart.lines[1].quantity = 4; }},
        {"remove", [](CartController& c, const PosCart& cart) { return c.removeLine(cart.lines[0].id); },
         [](PosCart& cart) { cart.lines.erase(cart.lines.begin()); }},
        {"reorder", [](CartController& c, const PosCart&) { return c.reorderLines(0, 3); },
         [](PosCart& cart) {
             // The target 3 is a position counted before the line is taken out. Here the lines are
             // b, c, next-1, next-2, and moving 0 to 3 gives c, next-1, b, next-2, which is a
             // rotation of the first three.
             std::rotate(cart.lines.begin(), cart.lines.begin() + 1, cart.lines.begin() + 3);
         }},
        {"reconfigure",
         [](CartController& c, const PosCart& cart) {
             // By this case the third line is "b" with the quantity 4 from the first case, so both
             // the note and the lower quantity of 2 are real changes.
             return c.updateLineConfiguration(cart.lines[2].id, {}, "gift", 2, std::nullopt, std::nullopt,
                                              std::nullopt);
         },
         [](PosCart& cart) {
             cart.lines[2].note = "gift";
             cart.lines[2].quantity = 2;
         }},
        {"note", [](CartController& c, const PosCart&) { return c.setNote("for Ann"); },
         [](PosCart& cart) { cart.note = "for Ann"; }},
    };
    loaded();
    for (const char* id : {"a", "b", "c"}) {
        ASSERT_TRUE(add(product(id, 100)));
    }
    // Numbers the product added after each case, so that it opens a new line and does not grow an
    // existing one.
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PosCart before = shown();
        // The same edit runs twice from the same cart, first with writes refused and then with
        // writes allowed. This shows that a rollback leaves nothing behind to disturb the retry.
        refuseCartWrites();
        QCoro::Task<void> failing = c.edit(*controller(), before);
        EXPECT_ANY_THROW(runTask(std::move(failing)));
        // Compares the whole cart, so the timestamp, note and totals have to return along with the
        // lines.
        EXPECT_EQ(shown(), before);
        allowCartWrites();

        QCoro::Task<void> editing = c.edit(*controller(), before);
        runTask(std::move(editing));
        // Lines and note are checked against the starting cart with the change applied. The
        // timestamp is left out, because storing renews it.
        PosCart expected = before;
        c.expected(expected);
        EXPECT_EQ(shown().lines, expected.lines);
        EXPECT_EQ(shown().note, expected.note);
        EXPECT_EQ(shown().totals, CartPricingService().calculate(shown()));
        EXPECT_EQ(stored().lines, test::linesAsStored(shown().lines));
        EXPECT_EQ(stored().note, expected.note);

        ASSERT_TRUE(add(product("next-" + std::to_string(++added), 100)));
        const PosCart after = shown();
        ASSERT_EQ(after.lines.size(), expected.lines.size() + 1);
        // The edited lines must come first and unchanged. An add that started from an older cart
        // would undo the edit here.
        EXPECT_TRUE(std::equal(expected.lines.begin(), expected.lines.end(), after.lines.begin()));
        EXPECT_EQ(after.note, expected.note);
        EXPECT_EQ(stored().lines, test::linesAsStored(after.lines));
        EXPECT_EQ(stored().totals, after.totals);
    }
}

TEST_F(CartControllerTest, OnlyTheLatestStartedStoreDecidesTheState) {
    loaded();
    PosCart one = shown();
    one.note = "one";
    PosCart two = shown();
    two.note = "two";
    test::Gate firstDone;
    test::Gate secondDone;
    // Builds a write that waits at a gate and then returns the cart or throws. The gate is
    // captured by reference, so it must outlive the task, while the cart is held as a copy.
    auto answer = [](test::Gate& gate, PosCart cart, bool fail) -> CartController::CartAction {
        return [&gate, cart, fail]() -> QCoro::Task<PosCart> {
            co_await gate.wait();
            if (fail) {
                throw std::runtime_error("write failed");
            }
            co_return cart;
        };
    };

    // Wraps a cart as the change to show at once: the next cart is overwritten as a whole.
    const auto showing = [](PosCart cart) -> CartController::CartChange {
        return [cart](PosCart& next) { next = cart; };
    };

    // A late success of an earlier store is dropped.
    QCoro::Task<void> early = controller()->_storeCart(showing(one), answer(firstDone, one, false));
    // Started second, so this store is the latest one and its outcome decides the state, whichever
    // gate opens first.
    QCoro::Task<void> late = controller()->_storeCart(showing(two), answer(secondDone, two, false));
    // The later store finishes first. When the earlier one then succeeds with the note "one",
    // "two" must stay on screen.
    secondDone.open();
    runTask(std::move(late));
    firstDone.open();
    runTask(std::move(early));
    EXPECT_EQ(shown().note, "two");

    // A late failure of an earlier store rolls nothing back over the later one, and still fails.
    test::Gate failDone;
    test::Gate thirdDone;
    PosCart three = shown();
    three.note = "three";
    QCoro::Task<void> failing = controller()->_storeCart(showing(one), answer(failDone, one, true));
    QCoro::Task<void> third = controller()->_storeCart(showing(three), answer(thirdDone, three, false));
    thirdDone.open();
    runTask(std::move(third));
    failDone.open();
    // The caller of the overtaken store still learns that its write failed, even though the screen
    // keeps the cart of the later store.
    EXPECT_THROW(runTask(std::move(failing)), std::runtime_error);
    EXPECT_EQ(shown().note, "three");
}

TEST_F(CartControllerTest, SynchronisingFollowsTheCatalogueAndKeepsWhatTheCashierSet) {
    PosProduct keep = product("a", 1000);
    PosProduct overridden = product("b", 1000);
    PosProduct gone = product("c", 400);
    saveCatalogue({keep, overridden, gone});
    loaded();
    ASSERT_TRUE(add(keep));
    // The manual price of 900 differs from the catalogue price of 1000, which marks it as set by
    // the cashier.
    ASSERT_TRUE(add(overridden, {.unitPriceOverrideMinor = 900}));
    ASSERT_TRUE(add(gone));
    const CartLine goneLine = shown().lines[2];

    keep.priceMinor = 1200;
    keep.name = "Renamed";
    overridden.priceMinor = 1200;
    // Product "c" is left out, so its line has no catalogue entry to follow during the sync.
    saveCatalogue({keep, overridden});
    runTask(controller()->synchronizeCartProductSnapshots());

    const PosCart cart = shown();
    ASSERT_EQ(cart.lines.size(), 3u);
    EXPECT_EQ(cart.lines[0].unitPriceMinor, 1200);
    EXPECT_EQ(cart.lines[0].baseUnitPriceMinor, 1200);
    EXPECT_EQ(cart.lines[0].productName, "Renamed");
    // The manual price survives while the base price beside it moves to 1200, so a later reset has
    // the current catalogue price to return to.
    EXPECT_EQ(cart.lines[1].unitPriceMinor, 900);
    EXPECT_EQ(cart.lines[1].baseUnitPriceMinor, 1200);
    // A line whose product has left the catalogue stays exactly as it was, so the total is 1200 +
    // 900 + 400 = 2500.
    EXPECT_EQ(cart.lines[2], goneLine);
    EXPECT_EQ(cart.totals->grandTotalMinor, 1200 + 900 + 400);
    EXPECT_EQ(stored().lines, test::linesAsStored(cart.lines));
}

TEST_F(CartControllerTest, SynchronisingWritesOnlyWhenTheCatalogueOrStockChanged) {
    saveCatalogue({tracked("a", 1000, 5)});
    loaded();
    // The product is read from the repository so that the snapshot in the line already equals what
    // the sync will find. A hand-built product could differ and cause a write in the first sync.
    ASSERT_TRUE(add(*runTask(repository->product("a"))));
    const std::uint64_t generation = controller()->storeGeneration();
    runTask(controller()->synchronizeCartProductSnapshots());
    EXPECT_EQ(controller()->storeGeneration(), generation);

    // Stock falls from 5 to 3, which changes the snapshot and leads to one write. The quantity of
    // 1 still fits and stays.
    stockSink->add({stockRow("a", 3)});
    runTask(controller()->synchronizeCartProductSnapshots());
    EXPECT_EQ(controller()->storeGeneration(), generation + 1);
    EXPECT_DOUBLE_EQ(stored().lines.at(0).productSnapshot->stockOnHand, 3);
    EXPECT_DOUBLE_EQ(stored().lines.at(0).quantity, 1);
}

TEST_F(CartControllerTest, AnEmptyCartIsNotSynchronised) {
    loaded();
    runTask(controller()->synchronizeCartProductSnapshots());
    // A new controller starts at generation 0, so this shows that neither loading nor syncing an
    // empty cart stored anything.
    EXPECT_EQ(controller()->storeGeneration(), 0u);
}

TEST_F(CartControllerTest, AnAddMadeWhileASyncReadsProductsSurvivesIt) {
    PosProduct a = product("a", 1000);
    saveCatalogue({a});
    loaded();
    ASSERT_TRUE(add(a));
    // The new price gives the sync something to write. Without it the two operations would not
    // compete for the cart.
    a.priceMinor = 1200;
    saveCatalogue({a});

    // The sync waits for its product reads when the add begins.
    QCoro::Task<void> sync = controller()->synchronizeCartProductSnapshots();
    // If the sync put back the cart it began with, line "b" would be lost; if the add won
    // outright, the old price of 1000 would remain. Both results have to be in the final cart.
    QCoro::Task<bool> adding = controller()->addProduct(product("b", 250), std::nullopt);
    runTask(std::move(sync));
    EXPECT_TRUE(runTask(std::move(adding)));

    const PosCart cart = shown();
    ASSERT_EQ(cart.lines.size(), 2u);
    EXPECT_EQ(cart.lines[0].unitPriceMinor, 1200);
    EXPECT_EQ(cart.lines[1].productId, "b");
    EXPECT_EQ(stored().lines, test::linesAsStored(cart.lines));
}

TEST_F(CartControllerTest, LoadingRefreshesTheStoredLinesFromTheCatalogueWithoutWriting) {
    PosProduct a = product("a", 1000);
    saveCatalogue({a});
    loaded();
    ASSERT_TRUE(add(a));
    // Added at a manual 450 against a price of 500. The catalogue saved below says 600, so the
    // reload must raise the base price and leave the 450 alone.
    ASSERT_TRUE(add(product("b", 500), {.unitPriceOverrideMinor = 450}));
    a.priceMinor = 1100;
    saveCatalogue({a, product("b", 600)});

    container.invalidate(cartControllerProvider);
    const PosCart cart = loaded();
    ASSERT_EQ(cart.lines.size(), 2u);
    EXPECT_EQ(cart.lines[0].unitPriceMinor, 1100);
    EXPECT_EQ(cart.lines[1].unitPriceMinor, 450);
    EXPECT_EQ(cart.lines[1].baseUnitPriceMinor, 600);
    // 1100 from the catalogue plus the manual 450.
    EXPECT_EQ(cart.totals->grandTotalMinor, 1550);
    // The row still holds the old price after the reload, which shows that the refresh happens in
    // memory and is not stored.
    EXPECT_EQ(stored().lines[0].unitPriceMinor, 1000);
}

TEST_F(CartControllerTest, AReloadedLineTakesItsProductFromTheCatalogueOrPricesFromWhatTheRowKept) {
    PosProduct listed = tracked("a", 1000, 5);
    listed.description = "Ground coffee";
    listed.tags = {"hot"};
    // Not saved to the catalogue below, so after the reload its line depends on what the row
    // itself kept.
    PosProduct gone = tracked("g", 800, 3);
    PosTaxProfile vat;
    vat.id = "vat";
    vat.rate = 10;
    gone.taxProfile = vat;
    PosUnit piece;
    piece.code = "pcs";
    piece.name = "Piece";
    gone.units = {piece};
    saveCatalogue({listed});
    loaded();
    ASSERT_TRUE(add(listed));
    ASSERT_TRUE(add(gone, {.quantity = 2}));
    const PosCart before = shown();

    container.invalidate(cartControllerProvider);
    const PosCart cart = loaded();
    ASSERT_EQ(cart.lines.size(), 2u);
    // The row keeps neither; the catalogue brings them back.
    EXPECT_EQ(cart.lines[0].productSnapshot->description, "Ground coffee");
    EXPECT_EQ(cart.lines[0].productSnapshot->tags, std::vector<std::string>{"hot"});
    EXPECT_EQ(cart.lines[1].productSnapshot->taxProfile, vat);
    EXPECT_EQ(cart.totals, before.totals);
    // Two units at 800 make 1600, and 10 percent of that is 160. The listed product has no tax
    // profile and adds nothing.
    EXPECT_EQ(cart.totals->taxTotalMinor, 160);
    // The stock the row kept still limits the line of a product the catalogue no longer has.
    EXPECT_TRUE(add(gone));
    EXPECT_FALSE(add(gone));
    EXPECT_EQ(shown().lines[1].quantity, 3);
}

TEST_F(CartControllerTest, AReloadOfTheSameCartKeepsTheFiscalEntriesAnotherScopeStartsWithout) {
    saveCatalogue({tracked("a", 1000, 5)});
    loaded();
    ASSERT_TRUE(add(tracked("a", 1000, 5)));
    // The fiscal entries are placed straight on the cart and saved as a whole, so the test does
    // not depend on their setters.
    PosCart fiscal = shown();
    fiscal.vat5Certificate = CartVat5Certificate{"PRJ-1", "CERT-9", 2};
    fiscal.buyerAuthorizationCode = "AUTH-7";
    runTask(controller()->_persistCartChange(fiscal));
    QObject listener;
    container.listen(cartControllerProvider, &listener, [](const AsyncValue<PosCart>&) {});

    // New branch stock reloads the cart from its row, which has no column for either.
    stockSink->add({stockRow("a", 4)});
    // The reload runs asynchronously, so the new stock is waited for. The check for lines comes
    // first because the cart could be empty while it reloads.
    ASSERT_EVENTUALLY(!shown().lines.empty() && shown().lines[0].productSnapshot->stockOnHand == 4);
    EXPECT_EQ(shown().vat5Certificate, fiscal.vat5Certificate);
    EXPECT_EQ(shown().buyerAuthorizationCode, "AUTH-7");

    container.notifier(testStorageIdProvider)->set("active-cart::two");
    ASSERT_EVENTUALLY(shown().id == "active-cart::two");
    EXPECT_TRUE(shown().lines.empty());
    EXPECT_FALSE(shown().vat5Certificate);
    EXPECT_FALSE(shown().buyerAuthorizationCode);

    container.notifier(testStorageIdProvider)->set("active-cart::one");
    ASSERT_EVENTUALLY(shown().id == "active-cart::one");
    EXPECT_EQ(shown().lines.size(), 1u);
    // The first cart gets its line back from the row but not its certificate. The entries lived in
    // memory and were dropped when the other cart became active.
    EXPECT_FALSE(shown().vat5Certificate);
}

TEST_F(CartControllerTest, OrderFieldsArePricedAtOnceAndStoredExceptTheFiscalEntries) {
    loaded();
    ASSERT_TRUE(add(product("a", 1000)));
    PosCustomer ann;
    ann.id = "c-1";
    ann.storeId = "s-1";
    ann.name = "Ann";
    CartDiscount off;
    off.valueMinor = 100;
    CartFee delivery;
    delivery.name = "Delivery";
    delivery.amountMinor = 300;

    runTask(controller()->assignCustomer(ann));
    runTask(controller()->setOrderDiscount(off));
    runTask(controller()->setFees({delivery}));
    runTask(controller()->setNote("Deliver at noon"));
    runTask(controller()->setVat5Certificate(CartVat5Certificate{"PRJ-1", "CERT-9", 1}));
    runTask(controller()->setBuyerAuthorizationCode("AUTH-7"));

    const PosCart cart = shown();
    // The discount and the fee are priced in at once: 1000 - 100 + 300 = 1200.
    EXPECT_EQ(cart.totals->grandTotalMinor, 1000 - 100 + 300);
    EXPECT_EQ(cart.buyerAuthorizationCode, "AUTH-7");
    EXPECT_TRUE(cart.vat5Certificate);
    const PosCart row = stored();
    EXPECT_EQ(row.customer, ann);
    EXPECT_EQ(row.orderDiscount, off);
    EXPECT_EQ(row.fees.size(), 1u);
    EXPECT_EQ(row.note, "Deliver at noon");
    // Both fiscal entries are on the cart shown but absent from the row.
    EXPECT_FALSE(row.vat5Certificate);
    EXPECT_FALSE(row.buyerAuthorizationCode);

    runTask(controller()->assignCustomer(std::nullopt));
    runTask(controller()->setFees({}));
    EXPECT_FALSE(stored().customer);
    EXPECT_TRUE(stored().fees.empty());
    // Without the fee the total is 1000 - 100 = 900: the discount was not cleared, so it still
    // counts.
    EXPECT_EQ(shown().totals->grandTotalMinor, 900);
}

TEST_F(CartControllerTest, AQuantityMayKeepOrLowerWhatALineHoldsButGrowOnlyWithinStock) {
    loaded();
    container.notifier(checkoutDocumentTypeProvider)->set("quotation");
    ASSERT_TRUE(add(tracked("a", 500, 5), {.quantity = 8}));  // more than the stock, unclamped
    container.notifier(checkoutDocumentTypeProvider)->set("sale");
    const std::string id = shown().lines.at(0).id;

    struct Step {
        double requested;
        double expected;
    };
    // The upper limit is the larger of the stock and what the line holds. Holding 8 against a
    // stock of 5, a request for 9 stays at 8. After the drop to 6, asking for 7 stays at 6. From 2
    // the line may grow again, but 40 is cut to the stock of 5.
    for (const Step& step : {Step{9, 8}, Step{6, 6}, Step{7, 6}, Step{2, 2}, Step{5, 5}, Step{40, 5}}) {
        runTask(controller()->updateQuantity(id, step.requested));
        ASSERT_EQ(shown().lines.size(), 1u);
        EXPECT_DOUBLE_EQ(shown().lines[0].quantity, step.expected) << "asked " << step.requested;
    }
    EXPECT_DOUBLE_EQ(stored().lines.at(0).quantity, 5);

    const std::uint64_t generation = controller()->storeGeneration();
    // An unknown line id ends without a write, unlike removeLine(), which stores the cart even
    // when the id matches nothing.
    runTask(controller()->updateQuantity("no-such-line", 3));
    EXPECT_EQ(controller()->storeGeneration(), generation);

    // A quantity of 0 removes the line and does not leave an empty one in the cart.
    runTask(controller()->updateQuantity(id, 0));
    EXPECT_TRUE(shown().lines.empty());
    EXPECT_TRUE(stored().lines.empty());
}

TEST_F(CartControllerTest, RemovingALineStoresTheRestAndAnUnknownIdStoresTheCartUnchanged) {
    loaded();
    ASSERT_TRUE(add(product("a", 1000)));
    ASSERT_TRUE(add(product("b", 250)));
    runTask(controller()->removeLine(shown().lines[0].id));
    ASSERT_EQ(stored().lines.size(), 1u);
    EXPECT_EQ(stored().lines[0].productId, "b");
    EXPECT_EQ(shown().totals->grandTotalMinor, 250);

    const std::uint64_t generation = controller()->storeGeneration();
    runTask(controller()->removeLine("no-such-line"));
    // The unknown id still counts as one write, although the cart keeps the same single line.
    EXPECT_EQ(controller()->storeGeneration(), generation + 1);
    EXPECT_EQ(stored().lines.size(), 1u);
}

TEST_F(CartControllerTest, ReorderingMovesOneLineAndIgnoresIndexesThatNameNoMove) {
    struct Case {
        int from;
        int to;
        std::string order;  // empty: nothing is written
    };
    // The cases without an order cover moves that change nothing and indexes out of range: 3 as a
    // source, -1, and 4 as a target for three lines.
    const Case cases[] = {{0, 3, "bca"}, {2, 0, "cab"}, {0, 2, "bac"}, {1, 1, ""},
                          {0, 1, ""},    {3, 0, ""},    {-1, 0, ""},   {0, 4, ""}};
    loaded();
    for (const char* id : {"a", "b", "c"}) {
        ASSERT_TRUE(add(product(id, 100)));
    }
    const PosCart original = shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Puts the original order back so that the cases do not build on each other. This is
        // itself a write, so the generation is read after it.
        runTask(controller()->_persistCartChange(original));
        const std::uint64_t generation = controller()->storeGeneration();
        runTask(controller()->reorderLines(c.from, c.to));
        std::string order;
        for (const CartLine& line : stored().lines) {
            order += line.productId;
        }
        EXPECT_EQ(order, c.order.empty() ? "abc" : c.order);
        EXPECT_EQ(controller()->storeGeneration(), generation + (c.order.empty() ? 0 : 1));
    }

    // Two removals leave a single line, for which a move from 0 to 1 changes nothing and must not
    // write.
    runTask(controller()->removeLine(original.lines[0].id));
    runTask(controller()->removeLine(original.lines[1].id));
    const std::uint64_t generation = controller()->storeGeneration();
    runTask(controller()->reorderLines(0, 1));
    EXPECT_EQ(controller()->storeGeneration(), generation);
}

TEST_F(CartControllerTest, ReconfiguringALineToMatchAnotherJoinsThem) {
    loaded();
    const PosVariant red = untrackedVariant("v-red", "Red");
    const PosVariant blue = untrackedVariant("v-blue", "Blue");
    PosProduct shirt = product("a", 1000);
    shirt.variants = {red, blue};
    ASSERT_TRUE(add(shirt, {.variant = red}));
    ASSERT_TRUE(add(shirt, {.quantity = 2, .variant = blue}));
    const CartLine blueLine = shown().lines.at(1);

    // Turning the red line blue makes it equal to the second line. The existing blue line survives
    // with its own id, and the quantities add up: 1 + 2 = 3.
    runTask(controller()->updateLineConfiguration(shown().lines[0].id, {}, std::nullopt, 1, std::nullopt,
                                                  std::nullopt, blue));

    ASSERT_EQ(stored().lines.size(), 1u);
    EXPECT_EQ(stored().lines[0].id, blueLine.id);
    EXPECT_EQ(stored().lines[0].variantName, "Blue");
    EXPECT_DOUBLE_EQ(stored().lines[0].quantity, 3);
}

TEST_F(CartControllerTest, AReconfiguredLineMayKeepLessThanItHeldWhenStockRanOut) {
    loaded();
    container.notifier(checkoutDocumentTypeProvider)->set("quotation");
    // The quotation lets 5 in against a stock of 3, so after the switch to a sale the line holds
    // more than a sale could add.
    ASSERT_TRUE(add(tracked("a", 500, 3), {.quantity = 5}));
    container.notifier(checkoutDocumentTypeProvider)->set("sale");
    const std::string id = shown().lines[0].id;

    // A request for 4 is above the stock of 3 but below the 5 already held, so it is granted as a
    // reduction.
    runTask(
        controller()->updateLineConfiguration(id, {}, "no ice", 4, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_EQ(shown().lines.size(), 1u);
    EXPECT_DOUBLE_EQ(shown().lines[0].quantity, 4);
    EXPECT_EQ(shown().lines[0].note, "no ice");
    // The limit is now the 4 the line holds, so asking for 9 leaves it at 4. Passing no note
    // clears "no ice", so the rest of the change applies even when the quantity is held back.
    runTask(controller()->updateLineConfiguration(id, {}, std::nullopt, 9, std::nullopt, std::nullopt,
                                                  std::nullopt));
    EXPECT_DOUBLE_EQ(shown().lines[0].quantity, 4);
    EXPECT_FALSE(stored().lines[0].note);
}

TEST_F(CartControllerTest, AManualPriceStaysUntilPricesAreResetToTheCatalogue) {
    loaded();
    ASSERT_TRUE(add(product("a", 1000)));
    ASSERT_TRUE(add(product("b", 500)));
    std::uint64_t generation = controller()->storeGeneration();
    runTask(controller()->resetPriceOverridesToCatalog());
    EXPECT_EQ(controller()->storeGeneration(), generation);  // prices already match

    const std::string id = shown().lines[0].id;
    // The manual 800 replaces the selling price but not the base price of 1000, which keeps the
    // way back for the reset. The total becomes 800 + 500 = 1300.
    runTask(controller()->updateLineConfiguration(id, {}, std::nullopt, 1, std::nullopt, 800, std::nullopt));
    EXPECT_EQ(stored().lines[0].unitPriceMinor, 800);
    EXPECT_EQ(stored().lines[0].baseUnitPriceMinor, 1000);
    EXPECT_EQ(shown().totals->grandTotalMinor, 1300);

    generation = controller()->storeGeneration();
    runTask(controller()->resetPriceOverridesToCatalog());
    // The reset is a single write, however many lines it checks, and brings the total back to 1000
    // + 500 = 1500.
    EXPECT_EQ(controller()->storeGeneration(), generation + 1);
    EXPECT_EQ(stored().lines[0].unitPriceMinor, 1000);
    EXPECT_EQ(shown().totals->grandTotalMinor, 1500);
}

// The rate is in percent, so 16.5 adds 165 to a net 1000. With inclusive set, the tax is already
// part of the price and is taken out of it.
PosTaxProfile profile(std::string id, double rate, bool inclusive, bool isDefault = false) {
    PosTaxProfile p;
    p.id = std::move(id);
    p.storeId = "s-1";
    p.code = p.id;
    p.name = p.id;
    p.rate = rate;
    p.isInclusive = inclusive;
    p.isDefault = isDefault;
    return p;
}

// The pane shows the cart's own totals and the checkout prices the same cart with the store's tax
// profiles; for products that name their profile by id only, both must come to the same figures.
TEST_F(CartControllerTest, TheCartsTotalsAreTheCheckoutsLocalTotals) {
    taxProfiles = {profile("vat-ex", 16.5, false, true), profile("vat-in", 16.5, true),
                   profile("exempt", 0, false)};
    loaded();
    // Waits for the profiles before anything is added, so the carts below are priced with them
    // from the first line on.
    runTask(container.future(taxProfilesProvider));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int64_t>> products;  // profile id, price
        std::optional<CartDiscount> orderDiscount;
        std::vector<CartFee> fees;
        std::int64_t taxMinor;
        std::int64_t grandTotalMinor;
    };
    CartDiscount tenPercent;
    tenPercent.type = "percentage";
    tenPercent.valuePercent = 10;
    CartDiscount fixed500;
    fixed500.valueMinor = 500;
    CartFee delivery;
    delivery.name = "Delivery";
    delivery.amountMinor = 1000;
    delivery.isTaxable = true;
    // An exclusive 250000 gains 16.5 percent, 41250. An inclusive 116500 already contains 116500 *
    // 16.5 / 116.5 = 16500. In the mixed case the 10 percent discount comes off first, leaving
    // 9000, 10485 and 4500, of which the first two carry 1485 tax each. In the last case 10500
    // less 500 is taxed on 10000, and the fee of 1000 adds its own 165.
    const Case cases[] = {
        {"exclusive", {{"vat-ex", 250000}}, std::nullopt, {}, 41250, 291250},
        {"inclusive", {{"vat-in", 116500}}, std::nullopt, {}, 16500, 116500},
        {"exempt", {{"exempt", 250000}}, std::nullopt, {}, 0, 250000},
        {"mixed with a percentage discount",
         {{"vat-ex", 10000}, {"vat-in", 11650}, {"exempt", 5000}},
         tenPercent,
         {},
         1485 + 1485,
         9000 + 1485 + 10485 + 4500},
        {"fixed discount and a taxable fee",
         {{"vat-ex", 10500}},
         fixed500,
         {delivery},
         1650 + 165,
         10000 + 1650 + 1000 + 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a cleared cart, waiting for it to be loaded before products go
        // in.
        runTask(controller()->clear());
        loaded();
        int n = 0;
        for (const auto& [profileId, price] : c.products) {
            PosProduct p = product("p" + std::to_string(++n), price);
            // The product names its profile by id and carries no profile object, so pricing has to
            // look the rate up in the loaded list.
            p.taxProfileId = profileId;
            ASSERT_TRUE(add(p));
        }
        // Discount and fees are set in each case, even when they are empty, so nothing from the
        // case before can affect the totals.
        runTask(controller()->setOrderDiscount(c.orderDiscount));
        runTask(controller()->setFees(c.fees));

        const PosCart cart = shown();
        ASSERT_TRUE(cart.totals);
        const CartTotals checkout =
            repository->_resolveCheckoutPayments(cart, {}, AppSession{}, taxProfiles).totals;
        EXPECT_EQ(*cart.totals, checkout);
        // Fixed figures are checked as well, because two calculations that were wrong in the same
        // way would still be equal.
        EXPECT_EQ(cart.totals->taxTotalMinor, c.taxMinor);
        EXPECT_EQ(cart.totals->grandTotalMinor, c.grandTotalMinor);
        EXPECT_EQ(stored().totals, cart.totals);
    }
}

// A list that arrives after the cart was priced (the service answered late) prices it again.
TEST_F(CartControllerTest, TaxProfilesLoadedLaterPriceTheShownCartAgain) {
    loaded();
    PosProduct p = product("a", 250000);
    p.taxProfileId = "vat-ex";
    ASSERT_TRUE(add(p));
    // The profile list is still empty, so the id finds no rate and the cart is priced without tax.
    EXPECT_EQ(shown().totals->grandTotalMinor, 250000);

    taxProfiles = {profile("vat-ex", 16.5, false, true)};
    // Changing the member alone has no effect. The invalidation makes the provider read it again,
    // and the shown cart then gains 41250 of tax with no edit.
    container.invalidate(taxProfilesProvider);
    ASSERT_EVENTUALLY_EQ(shown().totals->grandTotalMinor, 291250);
}

// An add after the tax profiles changed stores the totals the new profiles give its lines, although
// the cart it starts from was stored with the old ones.
TEST_F(CartControllerTest, AnAddAfterTheTaxProfilesChangedStoresTheTotalsOfTheNewProfiles) {
    loaded();
    PosProduct a = product("a", 100000);
    a.taxProfileId = "vat-ex";
    ASSERT_TRUE(add(a));
    EXPECT_EQ(stored().totals->grandTotalMinor, 100000);

    taxProfiles = {profile("vat-ex", 10, false, true)};
    container.invalidate(taxProfilesProvider);
    // Waits until the shown cart carries the new 10 percent, so the next add does not race with
    // the repricing.
    ASSERT_EVENTUALLY_EQ(shown().totals->grandTotalMinor, 110000);
    PosProduct b = product("b", 50000);
    b.taxProfileId = "vat-ex";
    ASSERT_TRUE(add(b));
    // Both lines are taxed at the new rate: 150000 plus 10 percent is 165000. Keeping the first
    // line's untaxed 100000 would give 155000.
    EXPECT_EQ(shown().totals->grandTotalMinor, 165000);
    EXPECT_EQ(stored().totals, shown().totals);
}

}  // namespace
}  // namespace nelvo
