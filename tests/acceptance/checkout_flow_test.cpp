#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/foundation_providers.h"
#include "core/root/nelvo_pos_app.h"
#include "core/state/state.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/login_page.h"
#include "features/pos_core/data/datasources/pos_local_data_source.h"
#include "features/pos_core/presentation/controllers/cart_controller.h"
#include "features/pos_core/presentation/controllers/pos_providers.h"
#include "features/pos_core/presentation/pages/checkout_page.h"
#include "features/pos_core/presentation/pages/pos_page_cart_area.h"
#include "features/pos_core/presentation/widgets/checkout_sheet.h"
#include "features/pos_core/presentation/widgets/pane_status_card.h"
#include "features/sync/data/sync_repository.h"
#include "features/sync/data/sync_repository_provider.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "platform/secure_storage_provider.h"
#include "services/printing_foundation_service_provider.h"

#include "eventually.h"
#include "fake_pdf_print_dialog.h"
#include "fake_raw_printer_port.h"
#include "fake_service.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

PosProduct untrackedProduct(const char* id, const char* name, std::int64_t priceMinor) {
    PosProduct p;
    p.id = id;
    p.storeId = "MAIN";
    p.name = name;
    p.priceMinor = priceMinor;
    p.trackInventory = false;
    PosUnit piece;
    piece.code = "pc";
    piece.name = "Piece";
    p.units = {piece};
    return p;
}

// The whole application against the fake service on loopback, with its encrypted database in a
// temporary folder and a receipt printer in memory, driven through its screens by a cashier.
class CheckoutFlowTest : public test::TempDirTest {
protected:
    void SetUp() override {
        test::TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        database = std::make_unique<test::TestDatabaseFile>(path());
        printer->printers = {"Receipt"};
        printer->listed = {"Receipt"};
        printer->defaultPrinter = "Receipt";

        container = std::make_shared<ProviderContainer>();
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(3000);
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        container->overrideWithValue(apiBaseUrlProvider, QUrl(service.baseUrl()));
        container->overrideWithValue(nelvoApiClientProvider,
                                     std::make_shared<NelvoApiClient>(HttpClient::create(options)));
        container->overrideWithValue(secureStorageProvider,
                                     test::makeTestSecureStore(filePath("secure.json")));
        container->overrideWithValue(appDatabaseProvider, database->open());
        container->overrideWithValue(preferencesStoreProvider,
                                     std::static_pointer_cast<PreferencesStore>(preferences));
        container->overrideWith(authRemoteDataSourceProvider, [](Ref& ref) {
            return std::make_shared<AuthRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                          SystemClock::shared(), "TestOS 1.0");
        });
        // The branch stock feed comes from operations tables this build does not have; the products
        // sold here are not stock-tracked.
        container->overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        container->overrideWith(printingFoundationServiceProvider, [this](Ref&) {
            PrintingServiceEnvironment environment;
            environment.preferences = preferences;
            environment.printDialog = std::make_shared<test::FakePdfPrintDialog>();
            environment.receiptPrinter.port = printer;
            return std::make_shared<PrintingFoundationService>(
                []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("MWK"); },
                [](const std::optional<AppSession>&, SalePrintFormat) {}, std::move(environment));
        });
        app = std::make_unique<NelvoPosApp>(container);
        app->resize(1280, 860);
        app->show();
    }
    void TearDown() override {
        app.reset();
        container.reset();
        test::TempDirTest::TearDown();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    QString location() const { return app->router().current().location.toString(); }
    template <class Page>
    Page* page() const {
        return qobject_cast<Page*>(app->view().currentPage());
    }
    static void type(QLineEdit* editor, const QString& text) {
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    std::int64_t storedSales() const {
        SqlConnection connection = database->connect();
        return connection.queryValue<std::int64_t>("SELECT COUNT(*) FROM pos_sale_entries").value_or(-1);
    }
    // Every sale the service was sent, counted over all pushes.
    std::size_t pushedSales() const {
        std::size_t count = 0;
        for (const auto& push : service.requestsTo("POST", "/sync/push")) {
            count += push.json().value("sales", Json::array()).size();
        }
        return count;
    }

    test::FakeService service;
    std::unique_ptr<test::TestDatabaseFile> database;
    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<test::FakeRawPrinterPort> printer = std::make_shared<test::FakeRawPrinterPort>();
    std::shared_ptr<ProviderContainer> container;
    std::unique_ptr<NelvoPosApp> app;
};

TEST_F(CheckoutFlowTest, ACashSaleWithChangeIsStoredPrintedAndPushedOnce) {
    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    test::runTask(container->notifier(authControllerProvider)
                      ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));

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
    // Leaving the cash field asks the service again; its answer carries the change (the shop's
    // kwacha is shown without decimals, so 29.50 reads 30).
    const auto summary = [&] {
        QStringList texts;
        for (auto* label :
             sheet->findChild<QWidget*>(QStringLiteral("checkoutSummary"))->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts.join(QLatin1Char('|'));
    };
    ASSERT_EVENTUALLY(summary().contains(QStringLiteral("Change|MWK 30")));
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

}  // namespace
}  // namespace nelvo
