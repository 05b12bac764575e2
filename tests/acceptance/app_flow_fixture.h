/*
 * Fixtures that start the application on a fake service and let a test act on it and check the
 * results. launch() fills a provider container with test doubles and builds the window from it;
 * tests then move through pages and read the outcome from the database file, the recorded requests
 * and the printer's jobs. The service, database, preferences and printer belong to the fixture
 * rather than to a launch, so they carry their state over a restart, while the app and container
 * are made anew.
 */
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
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/checkout_page.h"
#include "features/sale/presentation/pages/pos_page_cart_area.h"
#include "features/sale/presentation/widgets/checkout_sheet.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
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
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {

// The price is in hundredths, so 1250 is 12.50. Inventory tracking is off, so a test can sell the
// product without setting up stock first.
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

// The shop's one tax profile: VAT 16.5 % on top of the price, the store's default.
inline void serveStandardVat(FakeService& service) {
    // Replaces the whole list of profiles. The rate is a percentage, not a fraction: a price of
    // 250000 gets 41250 of tax and comes to 291250. A product picks this profile by setting its
    // taxProfileId to "vat-std".
    service.state()["sale_records"]["tax_profiles"] = Json::array({{{"id", "vat-std"},
                                                                    {"store_id", "store-acme-main"},
                                                                    {"code", "VAT"},
                                                                    {"name", "VAT 16.5%"},
                                                                    {"rate", 16.5},
                                                                    {"is_inclusive", false},
                                                                    {"is_default", true},
                                                                    {"is_active", true}}});
}

// The whole application against the fake service on loopback, with its encrypted database in a
// temporary folder and printers in memory, driven through its screens by a cashier.
class AppAgainstServiceTest : public TempDirTest {
protected:
    // The order matters: the base class prepares the folder that the database file needs, seeding
    // comes before the service can answer, and the address is read once the service has started.
    // If the start fails, the ASSERT leaves before launch(), and TearDown copes with the null app
    // and container.
    void SetUp() override {
        TempDirTest::SetUp();
        seedService();
        ASSERT_TRUE(service.start());
        serviceUrl = QUrl(service.baseUrl());
        database = std::make_unique<TestDatabaseFile>(path());
        launch();
    }
    // The app goes before the container it was built on, and both before the base class cleans up.
    // The style sheet and palette belong to the process-wide QApplication, so they are cleared to
    // keep one test's theme out of the next.
    void TearDown() override {
        app.reset();
        container.reset();
        TempDirTest::TearDown();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }
    // What the shop holds before the application first reaches the service.
    virtual void seedService() {}
    // Overrides a test needs before the application reads them.
    virtual void overrideBeforeLaunch(ProviderContainer&) {}

    // Starts the application on the stored database; called again, it is a restart of the till.
    void launch() {
        // For a restart, reset app and then container before calling this. Otherwise the new
        // container opens the database while the old window is still alive.
        prepareContainer();
        app = std::make_unique<NelvoPosApp>(container);
        app->resize(windowSize);
        app->show();
    }
    // The container of a start: the service, the stored database, printers in memory.
    void prepareContainer() {
        container = std::make_shared<ProviderContainer>();
        HttpClientOptions options;
        // Where the service was first found: a restart while it is down still aims there.
        options.baseUrl = serviceUrl;
        options.timeouts.receive = std::chrono::milliseconds(3000);
        // Finishes at once whatever delay is asked for, so tests with the service stopped do not
        // sit through the waits between retries.
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        container->overrideWithValue(apiBaseUrlProvider, serviceUrl);
        container->overrideWithValue(nelvoApiClientProvider,
                                     std::make_shared<NelvoApiClient>(HttpClient::create(options)));
        // The path is the same at each launch, so a restart returns to the same secure store file.
        container->overrideWithValue(secureStorageProvider, makeTestSecureStore(filePath("secure.json")));
        container->overrideWithValue(appDatabaseProvider, database->open());
        // The same object at each launch: a receipt noted as owed before a restart is still there
        // to be offered after it.
        container->overrideWithValue(preferencesStoreProvider,
                                     std::static_pointer_cast<PreferencesStore>(preferences));
        // The client is taken through ref, so sign-in requests use the one overridden above.
        container->overrideWith(authRemoteDataSourceProvider, [](Ref& ref) {
            return std::make_shared<AuthRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                          SystemClock::shared(), "TestOS 1.0");
        });
        // The port is the fixture's own printer, so jobs add up over restarts: one receipt before
        // and one after make two. The dialog is new for each service built.
        container->overrideWith(printingFoundationServiceProvider, [this](Ref&) {
            PrintingServiceEnvironment environment;
            environment.preferences = preferences;
            environment.printDialog = std::make_shared<FakePdfPrintDialog>();
            environment.receiptPrinter.port = printer;
            return std::make_shared<PrintingFoundationService>(
                []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("MWK"); },
                [](const std::optional<AppSession>&, SalePrintFormat) {}, std::move(environment));
        });
        // Runs after the defaults are registered and before launch() builds the app from the
        // container.
        overrideBeforeLaunch(*container);
    }

    // Signs the seeded owner in from the sign-in page and waits for the sale screen.
    void signInAsOwner() {
        // Logs in through the controller, without typing into the form. A failed ASSERT leaves
        // only this helper, and the calling test carries on.
        ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
        runTask(container->notifier(authControllerProvider)
                    ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
        ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    }

    QString location() const { return app->router().current().location.toString(); }
    template <class Page>
    Page* page() const {
        // Null while a page of another type is showing, which is what lets tests poll it. Fetch
        // the pointer again after navigating.
        return qobject_cast<Page*>(app->view().currentPage());
    }
    template <class Page>
    Page* goTo(const QString& where) {
        app->router().go(where);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; after a
        // timeout the caller gets null.
        EXPECT_EVENTUALLY(page<Page>() != nullptr);
        return page<Page>();
    }
    static void type(QLineEdit* editor, const QString& text) {
        editor->setFocus();
        // Makes the typed text replace a prefilled amount such as 2912.50 rather than add to it.
        // Focus stays in the field, so a test that needs the field to be left must move it on.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    std::int64_t storedSales() const {
        // Uses a connection of its own, so it sees what was committed to the file, not what the
        // app holds in memory. A result without a value gives -1, which cannot pass for "no
        // sales".
        SqlConnection connection = database->connect();
        return connection.queryValue<std::int64_t>("SELECT COUNT(*) FROM pos_sale_entries").value_or(-1);
    }
    // Every sale the service was sent, counted over all pushes.
    std::size_t pushedSales() const {
        // Counts what was sent, not what was accepted: a sale refused once and sent again counts
        // twice, and a push without "sales" adds nothing.
        std::size_t count = 0;
        for (const auto& push : service.requestsTo("POST", "/sync/push")) {
            count += push.json().value("sales", Json::array()).size();
        }
        return count;
    }

    // Members are destroyed in reverse order, so the app and container go before the doubles they
    // use even if TearDown did not reset them.
    FakeService service;
    QUrl serviceUrl;
    // Read at each launch, so a change shows from the next start on.
    QSize windowSize{1280, 860};
    std::unique_ptr<TestDatabaseFile> database;
    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    // Created with the fixture, so seedService() can already set it up.
    std::shared_ptr<FakeRawPrinterPort> printer = std::make_shared<FakeRawPrinterPort>();
    std::shared_ptr<ProviderContainer> container;
    std::unique_ptr<NelvoPosApp> app;
};

// The same, with a receipt printer set as the default.
class AppFlowTest : public AppAgainstServiceTest {
protected:
    // Runs before the first launch, so the app starts with the printer in place. A subclass that
    // overrides this must call it to keep the printer.
    void seedService() override {
        printer->printers = {"Receipt"};
        printer->listed = {"Receipt"};
        printer->defaultPrinter = "Receipt";
    }
};

}  // namespace nelvo::test
