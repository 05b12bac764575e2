#pragma once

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

namespace nelvo::test {

inline PosProduct untrackedProduct(const char* id, const char* name, std::int64_t priceMinor) {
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
class AppFlowTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        database = std::make_unique<TestDatabaseFile>(path());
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
        container->overrideWithValue(secureStorageProvider, makeTestSecureStore(filePath("secure.json")));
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
            environment.printDialog = std::make_shared<FakePdfPrintDialog>();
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
        TempDirTest::TearDown();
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

    FakeService service;
    std::unique_ptr<TestDatabaseFile> database;
    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<FakeRawPrinterPort> printer = std::make_shared<FakeRawPrinterPort>();
    std::shared_ptr<ProviderContainer> container;
    std::unique_ptr<NelvoPosApp> app;
};

}  // namespace nelvo::test
