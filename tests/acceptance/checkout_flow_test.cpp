#include "app_flow_fixture.h"
#include "features/sale/data/datasources/owed_receipt_store.h"
#include "features/sale/data/datasources/stored_sale_read.h"
#include "features/sale/presentation/controllers/invoice_details_view.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "shown_widget.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::untrackedProduct;
using CheckoutFlowTest = test::AppFlowTest;

TEST_F(CheckoutFlowTest, ACashSaleWithChangeIsStoredPrintedAndPushedOnce) {
    signInAsOwner();

    // An empty cart shows the no-cart card, whose action leads back to the sale screen.
    app->router().go(QStringLiteral("/pos/checkout"));
    ASSERT_EVENTUALLY(page<CheckoutPage>() != nullptr);
    ASSERT_EVENTUALLY_EQ(page<CheckoutPage>()->stateCard()->title(), QStringLiteral("No active cart"));
    EXPECT_EQ(page<CheckoutPage>()->sheet(), nullptr);
    page<CheckoutPage>()->findChild<QPushButton*>(QStringLiteral("checkoutBackToPos"))->click();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));

    const PosProduct tea = untrackedProduct("p-tea", "Tea", 1250);
    const PosProduct bread = untrackedProduct("p-bread", "Bread", 800);
    for (const PosProduct& product : {tea, bread}) {
        test::runTask(container->read(posLocalDataSourceProvider)->upsertProduct(product));
    }
    ASSERT_EVENTUALLY(app->findChild<PosCartArea*>() != nullptr);
    auto* area = app->findChild<PosCartArea*>();
    area->addProduct(tea);
    area->addProduct(bread);
    ASSERT_EVENTUALLY_EQ(container->read(cartControllerProvider).valueOrNull()
                             ? container->read(cartControllerProvider).valueOrNull()->lines.size()
                             : 0u,
                         2u);

    auto* checkout = app->findChild<QPushButton*>(QStringLiteral("cartCheckoutButton"));
    ASSERT_NE(checkout, nullptr);
    ASSERT_EVENTUALLY(checkout->isEnabled());
    checkout->click();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos/checkout"));
    ASSERT_EVENTUALLY(page<CheckoutPage>() != nullptr && page<CheckoutPage>()->sheet() != nullptr);
    CheckoutSheet* sheet = page<CheckoutPage>()->sheet();

    // The service's total fills the untouched cash payment; the cashier then types what was handed over.
    auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("checkoutPaymentAmount"));
    ASSERT_EVENTUALLY_EQ(amount->text(), QStringLiteral("20.50"));
    ASSERT_EVENTUALLY(!service.requestsTo("POST", "/sales/preview").empty());
    auto* tendered = sheet->findChild<QLineEdit*>(QStringLiteral("checkoutPaymentTendered"));
    type(tendered, QStringLiteral("50"));
    sheet->findChild<QWidget*>(QStringLiteral("checkoutNote"))->setFocus();
    auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));
    ASSERT_EVENTUALLY(confirm->isEnabled());
    // Leaving the cash field asks the service again; its answer carries the change (the kwacha is
    // shown without decimals elsewhere, but where money is taken it keeps its tambala).
    const auto summary = [&] {
        QStringList texts;
        for (auto* label :
             sheet->findChild<QWidget*>(QStringLiteral("checkoutSummary"))->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts.join(QLatin1Char('|'));
    };
    ASSERT_EVENTUALLY(summary().contains(QStringLiteral("Change|MWK 29.50")));
    ASSERT_EVENTUALLY(confirm->isEnabled());
    confirm->click();

    // Default printing settings: the receipt, then back to the sale screen for a new sale.
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    EXPECT_EQ(container->read(checkoutDocumentTypeProvider), "sale");
    EXPECT_EQ(storedSales(), 1);
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0]->printer, "Receipt");
    EXPECT_EQ(printer->jobs[0]->documentName, "NelvoReceipt");
    EXPECT_TRUE(printer->jobs[0]->finished);
    EXPECT_TRUE(printer->jobs[0]->bytes.contains("Tea"));

    // Sync as the sync controller would; a second pass has nothing left to send.
    test::runTask(container->read(syncRepositoryProvider)->runManualSync(true, "manual"));
    test::runTask(container->read(syncRepositoryProvider)->runManualSync(true, "manual"));
    EXPECT_EQ(pushedSales(), 1u);
    const Json& stored = service.state()["sync"]["sales"];
    ASSERT_EQ(stored.size(), 1u);
    const Json pushed = service.requestsTo("POST", "/sync/push").front().json()["sales"][0];
    EXPECT_EQ(pushed.value("document_type", std::string()), "sale");
    const Json payments = pushed.value("payments", Json::array());
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].value("method", std::string()), "cash");
}

// A till that stopped after storing a sale and before its receipt printed offers that receipt on
// its next start, once; a sale whose receipt printed is never offered again.
TEST_F(CheckoutFlowTest, AReceiptNeverPrintedIsOfferedOnceAtTheNextStart) {
    signInAsOwner();
    const PosProduct tea = untrackedProduct("p-tea", "Tea", 1250);
    test::runTask(container->read(posLocalDataSourceProvider)->upsertProduct(tea));
    ASSERT_EVENTUALLY(app->findChild<PosCartArea*>() != nullptr);
    app->findChild<PosCartArea*>()->addProduct(tea);
    auto* checkout = app->findChild<QPushButton*>(QStringLiteral("cartCheckoutButton"));
    ASSERT_EVENTUALLY(checkout->isEnabled());
    checkout->click();
    ASSERT_EVENTUALLY(page<CheckoutPage>() != nullptr && page<CheckoutPage>()->sheet() != nullptr);
    auto* confirm = page<CheckoutPage>()->sheet()->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));
    ASSERT_EVENTUALLY(confirm->isEnabled());
    confirm->click();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    ASSERT_EVENTUALLY(printer->jobs.size() == 1u);
    const std::vector<PosSaleRecord> sales =
        test::runTask(container->read(posLocalDataSourceProvider)->readSales("", "store-acme-main"));
    ASSERT_EQ(sales.size(), 1u);

    const auto restart = [&] {
        app.reset();
        container.reset();
        launch();
        ASSERT_EVENTUALLY(page<PosPage>() != nullptr);
    };
    // Printed: the next start offers nothing.
    restart();
    QTest::qWait(500);
    EXPECT_EQ(test::shownWidget<QDialog>(QStringLiteral("owedReceiptDialog")), nullptr);

    // As a till killed between the sale's commit and its print leaves it.
    OwedReceiptStore(preferences).owe(sales[0].localId);
    restart();
    QDialog* offer = nullptr;
    ASSERT_EVENTUALLY((offer = test::shownWidget<QDialog>(QStringLiteral("owedReceiptDialog"))) != nullptr);
    const std::optional<PosSaleRecord> owed =
        test::runTask(readStoredSale(container->read(posLocalDataSourceProvider), sales[0].localId));
    ASSERT_TRUE(owed.has_value());
    EXPECT_TRUE(offer->findChild<QLabel*>(QStringLiteral("owedReceiptMessage"))
                    ->text()
                    .contains(QString::fromStdString(saleDocumentNumber(*owed))));
    offer->findChild<QPushButton*>(QStringLiteral("owedReceiptPrint"))->click();
    ASSERT_EVENTUALLY(printer->jobs.size() == 2u && printer->jobs[1]->finished);
    EXPECT_TRUE(printer->jobs[1]->bytes.contains("Tea"));

    restart();
    QTest::qWait(500);
    EXPECT_EQ(test::shownWidget<QDialog>(QStringLiteral("owedReceiptDialog")), nullptr) << "offered once";
    EXPECT_EQ(printer->jobs.size(), 2u);
}

}  // namespace
}  // namespace nelvo
