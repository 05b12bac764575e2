#include "core/logging/nelvo_logger.h"
#include "features/sale/data/repositories/pos_repository.h"

#include "checkout_store_fixture.h"
#include "local_stores.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdio>

namespace nelvo {
namespace {

using test::runTask;

using test::CheckoutStoreTest;
using test::lineOf;
using test::stockedProduct;

std::string localStamp(const test::FixedClock& clock) {
    const DateTime now = DateTime::now(clock);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year(), now.month(), now.day(),
                  now.hour(), now.minute(), now.second());
    return stamp;
}

class CheckoutCompletionTest : public CheckoutStoreTest {
protected:
    PosCart twoLineCart() {
        PosCart cart;
        cart.id = "active-cart::scope";
        cart.storeId = "s-1";
        cart.branchId = "br-1";
        cart.customer = test::fullCustomer();
        cart.lines = {lineOf(sugar, 2, "box", "l-1"), lineOf(sugar, 3, "pc", "l-2")};
        return cart;
    }

    void SetUp() override {
        CheckoutStoreTest::SetUp();
        sugar = stockedProduct("p-sugar", 100);
        storeProduct(sugar);
        cart = twoLineCart();
        runTask(nelvo::test::localStoresBeside(local).carts->saveCart(cart));
    }

    PosProduct sugar;
    PosCart cart;
};

TEST_F(CheckoutCompletionTest, StoresTheSaleLowersStockQueuesItAndEmptiesTheCart) {
    const PosCheckoutResult result = checkout(cart, "sale", "RCPT");
    const PosSaleRecord& sale = result.sale;
    EXPECT_TRUE(result.savedOffline);
    EXPECT_EQ(result.message, "Sale saved locally and queued for sync.");
    // 2 boxes and 3 pieces at 10.00 a unit of the line; the stock counts 2 x 12 + 3 pieces.
    EXPECT_EQ(sale.grandTotalMinor, 5 * 1000);
    EXPECT_EQ(sale.status, "completed");
    EXPECT_EQ(sale.syncStatus, "pending_sync");
    EXPECT_EQ(sale.syncSource, "offline");
    EXPECT_EQ(sale.customerId, "c-1");
    EXPECT_EQ(sale.customerName, "Ann");

    const auto sales = saleRows();
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].localId, sale.localId);
    EXPECT_DOUBLE_EQ(sales[0].grandTotal, 50.0);
    EXPECT_DOUBLE_EQ(sales[0].paidTotal, sale.paidTotalMinor / 100.0);
    EXPECT_DOUBLE_EQ(sales[0].changeTotal, sale.changeTotalMinor / 100.0);
    EXPECT_EQ(sales[0].localInvoiceNumber, sale.localInvoiceNumber);
    ASSERT_TRUE(sales[0].remotePayloadJson);
    const Json payload = Json::parse(*sales[0].remotePayloadJson);
    EXPECT_EQ(payload["client_reference"], sale.localId);
    EXPECT_EQ(payload["local_sale_number"], sale.localSaleNumber);
    EXPECT_EQ(payload["local_invoice_number"], sale.localInvoiceNumber);
    // The stored row reads back as the returned sale.
    const auto history = runTask(repository->sales("", "s-1"));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], sale);

    const auto queued = outboxRows();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].eventType, "sale.create");
    EXPECT_EQ(queued[0].priority, 1);
    EXPECT_EQ(queued[0].idempotencyKey, sale.localId);
    EXPECT_EQ(queued[0].aggregateId, sale.localId);
    EXPECT_EQ(queued[0].businessId, "ACME");
    EXPECT_EQ(queued[0].deviceId, "device-1");
    EXPECT_EQ(queued[0].branchId, "br-1");
    EXPECT_EQ(Json::parse(queued[0].payloadJson), payload);

    const auto product = storedProduct("p-sugar");
    ASSERT_TRUE(product);
    EXPECT_DOUBLE_EQ(product->stockOnHand, 100 - 27);
    EXPECT_DOUBLE_EQ(product->branchSettings.at(0).stockOnHand, 100 - 27);
    EXPECT_EQ(product->name, sugar.name);

    const auto row = cartRow(cart.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->linesJson, "[]");
    EXPECT_TRUE(runTask(nelvo::test::localStoresBeside(local).carts->readCart(cart.id)).lines.empty());
    EXPECT_FALSE(row->customerJson);
    EXPECT_EQ(homeRefreshes, 1);
}

TEST_F(CheckoutCompletionTest, LocalNumbersCarryTheTypePrefixAndOnlyBindingDocumentsMoveStock) {
    struct Case {
        const char* type;
        const char* prefix;
        bool movesStock;
    };
    const Case cases[] = {{"sale", "RCPT", true},
                          {"invoice", "INV", true},
                          {"quotation", "QT", false},
                          {"proforma_invoice", "PF", false},
                          {"delivery_note", "DN", false}};
    double stock = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const PosSaleRecord sale = checkout(cart, c.type, c.prefix).sale;
        const QRegularExpression shape(
            QStringLiteral("^%1-%2-[0-9A-F]{6}$")
                .arg(QString::fromLatin1(c.prefix), QString::fromStdString(localStamp(clock))));
        EXPECT_TRUE(shape.match(QString::fromStdString(sale.localInvoiceNumber.value_or(""))).hasMatch())
            << sale.localInvoiceNumber.value_or("");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^SALE-\\d{14}-[0-9A-F]{6}$"))
                        .match(QString::fromStdString(sale.localSaleNumber))
                        .hasMatch())
            << sale.localSaleNumber;
        EXPECT_EQ(sale.status, "completed");
        EXPECT_EQ(Json(sale.remotePayload->json())["document_type"], c.type);
        stock -= c.movesStock ? 27 : 0;
        EXPECT_DOUBLE_EQ(storedProduct("p-sugar")->stockOnHand, stock);
    }
    EXPECT_EQ(saleRows().size(), std::size(cases));
    EXPECT_EQ(outboxRows().size(), std::size(cases));
}

TEST_F(CheckoutCompletionTest, NumbersOfOneSecondDifferOnlyInTheirUuidPart) {
    const std::string first = repository->_localNumber("SALE");
    const std::string second = repository->_localNumber("SALE");
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.substr(0, first.size() - 6), second.substr(0, second.size() - 6));
    EXPECT_NE(first, second);
}

TEST_F(CheckoutCompletionTest, AFailureAtAnyWriteLeavesNoneOfThem) {
    struct Case {
        const char* name;
        std::string trigger;  // empty: the failure comes before the transaction
        bool sellsAProductWithoutRow = false;
    };
    const std::vector<Case> cases = {
        {"sale row", "BEFORE INSERT ON pos_sale_entries"},
        {"stock decrease", "BEFORE UPDATE ON pos_product_entries"},
        // Sugar is lowered first; the new product's row then fails.
        {"product row from a snapshot", "BEFORE INSERT ON pos_product_entries", true},
        {"outbox row", "BEFORE INSERT ON sync_outbox_entries"},
        {"device id", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deviceIdFails = c.trigger.empty();
        if (!c.trigger.empty()) {
            exec("CREATE TRIGGER injected " + c.trigger +
                 " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        }
        PosCart sold = cart;
        if (c.sellsAProductWithoutRow) {
            sold.lines.push_back(lineOf(stockedProduct("p-new", 9), 1, "pc", "l-new"));
        }
        EXPECT_ANY_THROW(checkout(sold));
        EXPECT_TRUE(saleRows().empty());
        EXPECT_TRUE(outboxRows().empty());
        EXPECT_DOUBLE_EQ(storedProduct("p-sugar")->stockOnHand, 100);
        EXPECT_FALSE(storedProduct("p-new"));
        const auto row = cartRow(cart.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(runTask(nelvo::test::localStoresBeside(local).carts->readCart(cart.id)).lines.size(),
                  cart.lines.size());  // the cashier can try again
        if (!c.trigger.empty()) {
            exec("DROP TRIGGER injected");
        }
    }
    EXPECT_EQ(homeRefreshes, 0);
}

TEST_F(CheckoutCompletionTest, ADuplicateIdempotencyKeyRollsTheWholeSaleBack) {
    nextId = [] { return std::string("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"); };
    const PosSaleRecord first = checkout(cart).sale;
    runTask(nelvo::test::localStoresBeside(local).carts->saveCart(cart));
    clock.advance(std::chrono::seconds(5));
    EXPECT_ANY_THROW(checkout(cart));

    const auto sales = saleRows();
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].localSaleNumber, first.localSaleNumber);  // not rewritten by the second attempt
    EXPECT_EQ(outboxRows().size(), 1u);
    EXPECT_DOUBLE_EQ(storedProduct("p-sugar")->stockOnHand, 100 - 27);
}

TEST_F(CheckoutCompletionTest, AfterTheCommitTheSaleStandsWhateverFailsNext) {
    log_buffer::clearForTests();
    homeRefreshFails = true;
    // Storing the empty cart fails; the delete before it has gone through.
    exec(
        "CREATE TRIGGER injected BEFORE INSERT ON pos_cart_entries BEGIN SELECT RAISE(ABORT, 'disk full'); "
        "END");
    const PosCheckoutResult result = checkout(cart);
    EXPECT_TRUE(result.savedOffline);
    EXPECT_EQ(saleRows().size(), 1u);
    EXPECT_EQ(outboxRows().size(), 1u);
    EXPECT_FALSE(cartRow(cart.id));
    EXPECT_TRUE(runTask(repository->loadCart(cart.id)).lines.empty());
    EXPECT_EQ(homeRefreshes, 1);
    bool logged = false;
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        logged = logged || entry.event == "cart_clear_after_checkout_failed";
    }
    EXPECT_TRUE(logged);
}

TEST_F(CheckoutCompletionTest, StoreAndBranchComeFromTheSessionWhereTheCartHasNone) {
    struct Case {
        const char* name;
        std::optional<std::string> cartStore;
        bool sessionHasStore;
        std::string recordStore;
        std::optional<std::string> snapshotStore;
    };
    const std::vector<Case> cases = {
        {"cart store", "s-9", true, "s-9", "s-9"},
        {"no cart store", std::nullopt, true, "s-1", "s-1"},
        {"blank cart store", "  ", true, "  ", "s-1"},
        {"neither", std::nullopt, false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosCart open = cart;
        open.storeId = c.cartStore;
        open.branchId = std::nullopt;
        AppSession session = test::checkoutSession();
        if (!c.sessionHasStore) {
            session.store.reset();
        }
        const PosSaleRecord sale = checkout(open, "quotation", "QT", session).sale;
        EXPECT_EQ(sale.storeId, c.recordStore);
        EXPECT_EQ(sale.cartSnapshot.storeId, c.snapshotStore);
        EXPECT_EQ(sale.branchId, "br-1");
        EXPECT_EQ(sale.cartSnapshot.branchId, "br-1");
    }
}

TEST_F(CheckoutCompletionTest, ACartWithoutLinesIsStillCompleted) {
    PosCart empty = PosCart::empty(cart.id, clock);
    const PosCheckoutResult result = checkout(empty);
    EXPECT_EQ(result.sale.grandTotalMinor, 0);
    EXPECT_EQ(saleRows().size(), 1u);
    EXPECT_EQ(outboxRows().size(), 1u);
    EXPECT_DOUBLE_EQ(storedProduct("p-sugar")->stockOnHand, 100);
}

// A name typed with a broken byte sequence keeps neither the sale nor its queued copy from being
// stored, and the service is sent exactly the payload the sale row keeps.
TEST_F(CheckoutCompletionTest, ABrokenByteInANameStillStoresAndQueuesTheSale) {
    PosCart broken = cart;
    broken.customer->name = "Ann \xC3";
    checkout(broken);
    const auto sales = saleRows();
    ASSERT_EQ(sales.size(), 1u);
    ASSERT_TRUE(sales[0].remotePayloadJson);
    const auto queued = outboxRows();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].payloadJson, *sales[0].remotePayloadJson);
}

}  // namespace
}  // namespace nelvo
