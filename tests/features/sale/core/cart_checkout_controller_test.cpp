/*
 * Drives checkouts and clears through the cart controller and compares the cart it shows with what
 * the database holds: the sale, its outbox entry, the stock and the cart row. SetUp overrides the
 * providers, signs in, and leaves three units of one product in the cart, so a test can check out
 * at once. Failures are produced by SQLite triggers that refuse an insert into one table, which
 * leaves the rest of the path working. The counters of list builds and of calls to the sync engine
 * then show whether a sale was announced or not.
 */
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "settings/presentation/doc_type_settings_controller.h"

#include "checkout_store_fixture.h"
#include "local_stores.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

using test::runTask;
using Stocks = std::vector<InventoryStockRecord>;

// Holds the session in a notifier of its own, so that a test can sign out after the cart has been
// filled.
const NotifierProvider<PosStateNotifier<std::optional<AppSession>>> testSessionProvider{
    "testSessionProvider"};

// Counts the calls, so a test can tell a sale announced once from one announced twice or not at
// all.
struct RecordingSyncEngine final : SyncEngineControls {
    int salesCommitted = 0;
    void saleCommitted() override { ++salesCommitted; }
};

// The cart controller over the real checkout path (encrypted database, outbox), signed in to store
// "s-1" and branch "br-1", with the three lists the checkout reloads counting their builds.
class CartCheckoutTest : public test::CheckoutStoreTest {
protected:
    void SetUp() override {
        CheckoutStoreTest::SetUp();
        shared = std::shared_ptr<PosRepository>(makeRepository());
        container.overrideWithValue(posRepositoryProvider, shared);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("s-1"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("br-1"));
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::one"));
        // Sends one empty list straight away, so whoever waits for the first stock figures is not
        // left waiting.
        container.overrideWith(posInventoryBranchStocksProvider,
                               [](Ref&, StreamSink<Stocks> sink) { sink.add({}); });
        // Watches the session instead of reading it once, so a later set() on the test provider
        // reaches everything that depends on it.
        container.overrideWith(signedInSessionProvider,
                               [](Ref& ref) { return ref.watch(testSessionProvider); });
        container.overrideWithValue(
            preferencesStoreProvider,
            std::static_pointer_cast<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
        // The counter goes up when the list is built, not when it is read, so a second read
        // without an invalidation in between leaves it alone.
        container.overrideWith(salesHistoryProvider, [this](Ref&) -> QCoro::Task<std::vector<PosSaleRecord>> {
            ++salesBuilds;
            co_return std::vector<PosSaleRecord>{};
        });
        container.overrideWith(customerDirectoryProvider,
                               [this](Ref&) -> QCoro::Task<std::shared_ptr<const CustomerDirectory>> {
                                   ++customerBuilds;
                                   co_return std::make_shared<const CustomerDirectory>();
                               });
        container.overrideWith(productCatalogProvider, [this](Ref&) -> QCoro::Task<std::vector<PosProduct>> {
            ++catalogueBuilds;
            co_return std::vector<PosProduct>{};
        });
        container.overrideWithValue(syncEngineControlsProvider,
                                    std::static_pointer_cast<SyncEngineControls>(syncEngine));
        container.notifier(testSessionProvider)->set(test::checkoutSession());

        sugar = test::stockedProduct("p-sugar", 100);
        storeProduct(sugar);
        // Waits for the cart to load before a line is added to it.
        runTask(container.future(cartControllerProvider));
        ASSERT_TRUE(runTask(controller()->addProduct(sugar, std::nullopt, {.quantity = 3})));
        // Builds each list once, so every counter starts a test at 1. A later read that gives 2
        // proves a reload, and one that still gives 1 proves there was none.
        readLists();
    }

    std::shared_ptr<CartController> controller() { return container.notifier(cartControllerProvider); }
    // Dereferences the value directly, so it may be called only while the provider holds a cart.
    PosCart shown() { return *container.read(cartControllerProvider).valueOrNull(); }
    // Reads the row from the database without going through the controller, so the shown cart and
    // the stored cart can be checked against each other.
    PosCart stored() {
        return runTask(nelvo::test::localStoresBeside(local).carts->readCart("active-cart::one"));
    }
    PosCheckoutResult checkoutAs(const std::string& type) {
        return runTask(controller()->checkout({CartPayment{"cash", 100000, 100000}}, type, {}));
    }
    void readLists() {
        runTask(container.future(salesHistoryProvider));
        runTask(container.future(customerDirectoryProvider));
        runTask(container.future(productCatalogProvider));
    }
    std::vector<int> listBuilds() const { return {salesBuilds, customerBuilds, catalogueBuilds}; }

    std::shared_ptr<PosRepository> shared;
    std::shared_ptr<RecordingSyncEngine> syncEngine = std::make_shared<RecordingSyncEngine>();
    ProviderContainer container;
    PosProduct sugar;
    int salesBuilds = 0;
    int customerBuilds = 0;
    int catalogueBuilds = 0;
};

TEST_F(CartCheckoutTest, ACheckoutStoresTheSaleShowsTheEmptiedCartAndReloadsTheLists) {
    const PosCheckoutResult result = checkoutAs("sale");

    EXPECT_TRUE(result.savedOffline);
    EXPECT_EQ(saleRows().size(), 1u);
    EXPECT_EQ(outboxRows().size(), 1u);
    // 100 in stock less the 3 in the cart leaves 97.
    EXPECT_DOUBLE_EQ(storedProduct("p-sugar")->stockOnHand, 97);
    const PosCart cart = shown();
    // The emptied cart keeps its storage id, so the next sale goes on in the same row.
    EXPECT_EQ(cart.id, "active-cart::one");
    EXPECT_TRUE(cart.lines.empty());
    EXPECT_FALSE(cart.storeId);  // as stored, not priced again
    EXPECT_TRUE(stored().lines.empty());

    // The lists are built only when read, so the reload becomes visible with this second reading.
    readLists();
    EXPECT_EQ(listBuilds(), (std::vector<int>{2, 2, 2}));
    // The sync engine hears of the sale once it is committed.
    EXPECT_EQ(syncEngine->salesCommitted, 1);
}

TEST_F(CartCheckoutTest, TheLocalNumberTakesThePrefixOfTheDocumentType) {
    struct Case {
        std::string type;
        std::string prefix;
    };
    for (const Case& c : {Case{"sale", "RCPT-"}, Case{"invoice", "INV-"}, Case{"quotation", "QT-"},
                          Case{"proforma_invoice", "PF-"}, Case{"delivery_note", "DN-"},
                          Case{"stock_transfer_note", "STN-"}, Case{"credit_note", "CREDIT-NOTE-"}}) {
        // Each checkout empties the cart, so every round needs a line of its own. The first round
        // adds to the three units from SetUp.
        ASSERT_TRUE(runTask(controller()->addProduct(sugar, std::nullopt)));
        const std::string number = checkoutAs(c.type).sale.localInvoiceNumber.value_or("");
        // rfind with position 0 can match only at the start of the number, which makes it a test
        // for the prefix.
        EXPECT_EQ(number.rfind(c.prefix, 0), 0u) << c.type << ": " << number;
    }
}

TEST_F(CartCheckoutTest, ADocumentPrefixSetInTheSettingsIsUsed) {
    // The settings have to be loaded before a prefix is set on them.
    runTask(container.future(docTypeSettingsProvider));
    // The prefix is entered as "offer" and appears in the number as "OFFER-", in capitals and with
    // a hyphen added.
    runTask(container.notifier(docTypeSettingsProvider)->setPrefix("quotation", "offer"));

    EXPECT_EQ(checkoutAs("quotation").sale.localInvoiceNumber.value_or("").rfind("OFFER-", 0), 0u);
}

TEST_F(CartCheckoutTest, WithoutASessionNothingIsWritten) {
    // Signing out here, and not in SetUp, leaves a filled cart behind, so the missing session is
    // the only thing that stops the checkout.
    container.notifier(testSessionProvider)->set(std::nullopt);
    const PosCart before = shown();
    const std::uint64_t generation = controller()->storeGeneration();

    // Caught by hand because the message is checked as well as the type.
    try {
        checkoutAs("sale");
        FAIL() << "the checkout succeeded";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "No authenticated session or active cart is available.");
    }
    EXPECT_TRUE(saleRows().empty());
    EXPECT_TRUE(outboxRows().empty());
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(controller()->storeGeneration(), generation);
}

TEST_F(CartCheckoutTest, AFailedSaleKeepsTheCartForARetryAndReloadsNothing) {
    // The trigger aborts the insert of the sale row, which stands for a write that fails in the
    // middle of the checkout.
    exec(
        "CREATE TRIGGER refuse_sale BEFORE INSERT ON pos_sale_entries "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const PosCart before = shown();

    EXPECT_THROW(checkoutAs("sale"), std::exception);
    EXPECT_EQ(shown(), before);
    // The database still has the lines too, so the cart on screen is not merely a copy left in
    // memory.
    EXPECT_EQ(stored().lines, before.lines);
    readLists();
    EXPECT_EQ(listBuilds(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(syncEngine->salesCommitted, 0);

    exec("DROP TRIGGER refuse_sale");
    // The retry sells the same cart without adding anything. One sale row afterwards shows that
    // the failed attempt left none behind.
    checkoutAs("sale");
    EXPECT_EQ(saleRows().size(), 1u);
    EXPECT_EQ(syncEngine->salesCommitted, 1);
}

TEST_F(CartCheckoutTest, ASoldCartIsNeverShownAgainEvenWhenEmptyingItsRowFails) {
    // The row is deleted, but the empty cart that should replace it cannot be written.
    exec(
        "CREATE TRIGGER refuse_cart_insert BEFORE INSERT ON pos_cart_entries "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");

    // The sale is already stored when the cart write fails, so the checkout still reports success.
    // An error here would look like a failed sale and invite a second one.
    EXPECT_TRUE(checkoutAs("sale").savedOffline);
    EXPECT_EQ(saleRows().size(), 1u);
    EXPECT_TRUE(shown().lines.empty());
    EXPECT_TRUE(stored().lines.empty());
}

TEST_F(CartCheckoutTest, ClearingShowsAnEmptyCartAtOnceAndLeavesAnEmptyRow) {
    std::vector<PosCart> states;
    QObject listener;
    // States without a value, such as loading or an error, are skipped, so the list holds only
    // carts that could be shown.
    container.listen(cartControllerProvider, &listener, [&](const AsyncValue<PosCart>& value) {
        if (const PosCart* cart = value.valueOrNull()) {
            states.push_back(*cart);
        }
    });

    runTask(controller()->clear());

    // Two carts are expected. The first is an empty cart priced for store s-1 with a total of 0;
    // the second is the cart as stored, which has neither store nor totals.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0].lines.empty());
    EXPECT_EQ(states[0].storeId, "s-1");
    ASSERT_TRUE(states[0].totals);
    EXPECT_EQ(states[0].totals->grandTotalMinor, 0);
    EXPECT_TRUE(states[1].lines.empty());
    EXPECT_FALSE(states[1].storeId);
    EXPECT_FALSE(states[1].totals);
    // Asks for the row itself, because stored() also gives a cart without lines when the row is
    // gone.
    ASSERT_TRUE(cartRow("active-cart::one"));
    EXPECT_TRUE(stored().lines.empty());
}

TEST_F(CartCheckoutTest, AFailedClearBringsTheCartBack) {
    exec(
        "CREATE TRIGGER refuse_cart_insert BEFORE INSERT ON pos_cart_entries "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const PosCart before = shown();

    // Clearing writes its empty cart with an insert too, so the trigger refuses it. The error
    // reaches the caller and the lines are shown again.
    EXPECT_THROW(runTask(controller()->clear()), std::exception);
    EXPECT_EQ(shown().lines, before.lines);
}

}  // namespace
}  // namespace nelvo
