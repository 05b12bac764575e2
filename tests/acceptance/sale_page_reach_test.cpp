#include "core/logging/nelvo_logger.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/foundation_providers.h"
#include "core/root/nelvo_pos_app.h"
#include "core/state/state.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/login_page.h"
#include "features/pos_core/presentation/controllers/cart_controller.h"
#include "features/pos_core/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/pos_core/presentation/controllers/pos_providers.h"
#include "features/pos_core/presentation/pages/pos_page.h"
#include "features/pos_core/presentation/pages/pos_page_cart_area.h"
#include "features/shortcuts/presentation/shortcuts_onboarding_dialog.h"
#include "features/sync/presentation/pages/sync_center_page.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "platform/secure_storage_provider.h"
#include "services/printing_foundation_service_provider.h"
#include "shell/app_shell.h"
#include "shell/app_top_bar.h"

#include "eventually.h"
#include "fake_catalog.h"
#include "fake_pdf_print_dialog.h"
#include "fake_raw_printer_port.h"
#include "fake_service.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

constexpr const char* kStore = "store-acme-main";
constexpr const char* kBranch = "branch-acme-city";

Json serviceProduct(const std::string& id, const std::string& name, double price,
                    const std::string& taxProfile) {
    return Json{{"id", id},
                {"store_id", kStore},
                {"name", name},
                {"sku", "SKU-" + id},
                {"price", price},
                {"tax_profile_id", taxProfile},
                {"track_inventory", true},
                {"stock_on_hand", 40},
                {"is_active", true}};
}

Json stockRow(const std::string& productId, double available) {
    return Json{{"id", "stock-" + productId},    {"store_id", kStore},
                {"branch_id", kBranch},          {"store_product_id", productId},
                {"on_hand_quantity", available}, {"available_quantity", available}};
}

Json taxProfile(const std::string& id, const std::string& name, double rate) {
    return Json{{"id", id},     {"store_id", kStore}, {"code", id},       {"name", name},
                {"rate", rate}, {"is_active", true},  {"tax_type", "vat"}};
}

// The whole application against the fake service on loopback, signed in as the seeded owner, with
// its encrypted database in a temporary folder and printers in memory.
class SalePageReachTest : public test::TempDirTest {
protected:
    void SetUp() override {
        test::TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        Json& catalog = test::fakeCatalog(service);
        catalog["products"] = Json::array({serviceProduct("p-tea", "Tea", 10.0, "vat-std"),
                                           serviceProduct("p-milk", "Milk", 10.0, "vat-zero"),
                                           serviceProduct("p-salt", "Salt", 4.0, "vat-std")});
        catalog["inventory_stocks"] =
            Json::array({stockRow("p-tea", 7), stockRow("p-milk", 9), stockRow("p-salt", 11)});
        service.state()["sale_records"]["tax_profiles"] = Json::array(
            {taxProfile("vat-std", "Standard VAT", 16.5), taxProfile("vat-zero", "Zero rated", 0)});
        database = std::make_unique<test::TestDatabaseFile>(path());
        launch();
    }
    void TearDown() override {
        app.reset();
        container.reset();
        test::TempDirTest::TearDown();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    void launch() {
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
        container->overrideWith(printingFoundationServiceProvider, [this](Ref&) {
            PrintingServiceEnvironment environment;
            environment.preferences = preferences;
            environment.printDialog = std::make_shared<test::FakePdfPrintDialog>();
            environment.receiptPrinter.port = std::make_shared<test::FakeRawPrinterPort>();
            return std::make_shared<PrintingFoundationService>(
                []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("MWK"); },
                [](const std::optional<AppSession>&, SalePrintFormat) {}, std::move(environment));
        });
        app = std::make_unique<NelvoPosApp>(container);
        app->resize(1180, 760);
        app->show();
    }

    void signIn() {
        ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
        test::runTask(container->notifier(authControllerProvider)
                          ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
        ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
        closeOnboarding();
    }
    // The shortcuts introduction of a first sign-in, skipped.
    void closeOnboarding() {
        test::waitUntil([] { return onboarding() != nullptr; }, 2000);
        if (auto* dialog = onboarding()) {
            dialog->reject();
            QCoreApplication::processEvents();
        }
    }
    static ShortcutsOnboardingDialog* onboarding() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<ShortcutsOnboardingDialog*>(widget);
                dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        for (auto* dialog : qApp->findChildren<ShortcutsOnboardingDialog*>()) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    QString location() const { return app->router().current().location.toString(); }
    template <class Page>
    Page* page() const {
        return qobject_cast<Page*>(app->view().currentPage());
    }
    AppShell* shell() const { return app->findChild<AppShell*>(); }
    std::vector<std::string> gridIds() const {
        std::vector<std::string> ids;
        if (auto* sale = page<PosPage>()) {
            for (int row = 0; row < sale->gridModel()->rowCount(); ++row) {
                ids.push_back(sale->gridModel()->idAt(row));
            }
        }
        return ids;
    }
    std::size_t requests(const QByteArray& method, const QString& path) const {
        return service.requestsTo(method, path).size();
    }
    void saveScreenshot(QWidget* widget, const QString& name) {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(folder);
        widget->grab().save(folder + QLatin1Char('/') + name);
    }

    test::FakeService service;
    std::unique_ptr<test::TestDatabaseFile> database;
    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<ProviderContainer> container;
    std::unique_ptr<NelvoPosApp> app;
};

TEST_F(SalePageReachTest, TheTaxFilterListsTheStoresProfilesAndFiltersByOne) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    ASSERT_EVENTUALLY(requests("GET", "/tax-profiles") > 0);

    QStringList offered;
    QTimer::singleShot(0, [&] {
        // The sheet runs its own loop; it is driven from inside it.
        test::waitUntil([] { return qApp->activeModalWidget() != nullptr; });
        QWidget* sheet = qApp->activeModalWidget();
        ASSERT_NE(sheet, nullptr);
        auto* tax = sheet->findChild<QComboBox*>(QStringLiteral("posFilterTaxProfile"));
        ASSERT_NE(tax, nullptr);
        for (int i = 0; i < tax->count(); ++i) {
            offered << tax->itemText(i);
        }
        tax->setCurrentIndex(tax->findData(QStringLiteral("vat-zero")));
        sheet->findChild<QPushButton*>(QStringLiteral("posFilterApply"))->click();
    });
    page<PosPage>()->openAdvancedFiltersSheet();

    ASSERT_EVENTUALLY(offered.size() == 3);
    EXPECT_EQ(offered.mid(1), (QStringList{"Standard VAT", "Zero rated"}));
    ASSERT_EVENTUALLY_EQ(gridIds(), (std::vector<std::string>{"p-milk"}));
}

TEST_F(SalePageReachTest, AManualRefreshBringsNewPricesAndStockInOnePull) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    auto cart = container->notifier(cartControllerProvider);
    test::runTask(container->future(cartControllerProvider));
    const auto productOf = [&](const std::string& id) {
        return *test::runTask(container->read(posRepositoryProvider)->product(id));
    };
    ASSERT_TRUE(test::runTask(cart->addProduct(productOf("p-tea"), std::nullopt, {})));
    ASSERT_TRUE(test::runTask(cart->addProduct(productOf("p-milk"), std::nullopt, {})));
    const auto line = [&](const std::string& productId) {
        const PosCart held = *container->read(cartControllerProvider).valueOrNull();
        for (const CartLine& l : held.lines) {
            if (l.productId == productId) {
                return l;
            }
        }
        return CartLine{};
    };
    const CartLine milk = line("p-milk");
    test::runTask(cart->updateLineConfiguration(milk.id, milk.modifiers, milk.note, milk.quantity,
                                                std::nullopt, 900, std::nullopt));
    ASSERT_EQ(line("p-milk").unitPriceMinor, 900);

    Json& products = test::fakeCatalog(service)["products"];
    products[0]["price"] = 12.0;
    products[1]["price"] = 15.0;
    test::fakeCatalog(service)["inventory_stocks"][0]["available_quantity"] = 3;
    test::fakeCatalog(service)["inventory_stocks"][0]["on_hand_quantity"] = 3;
    const std::size_t pullsBefore = requests("GET", "/products");
    PosPage* sale = page<PosPage>();
    ASSERT_EVENTUALLY(!sale->isRefreshing());

    auto* refresh = sale->findChild<QPushButton*>(QStringLiteral("posRefreshLabelled"));
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    // A second request while the first runs is the same refresh.
    sale->handleRefresh();
    container->read(posDataActionsProvider);
    EXPECT_TRUE(sale->isRefreshing());
    ASSERT_EVENTUALLY(!sale->isRefreshing());

    EXPECT_EQ(requests("GET", "/products") - pullsBefore, 1u);
    ASSERT_EVENTUALLY_EQ(line("p-tea").unitPriceMinor, 1200);
    EXPECT_EQ(line("p-tea").baseUnitPriceMinor, 1200);
    EXPECT_EQ(line("p-milk").unitPriceMinor, 900);
    EXPECT_EQ(line("p-milk").baseUnitPriceMinor, 1500);
    ASSERT_EVENTUALLY_EQ(line("p-tea").productSnapshot.stockOnHand, 3.0);
}

TEST_F(SalePageReachTest, ViewRefreshReloadsTheShownPageAndNothingOnAPlaceholder) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    ASSERT_EVENTUALLY(!page<PosPage>()->isRefreshing());
    const auto refreshView = [&] {
        shell()->topBar()->globalShortcutHandlers()[QStringLiteral("view.refresh")]();
    };

    const std::size_t pulls = requests("GET", "/products");
    refreshView();
    ASSERT_EVENTUALLY_EQ(requests("GET", "/products"), pulls + 1);
    ASSERT_EVENTUALLY(!page<PosPage>()->isRefreshing());

    app->router().go(QStringLiteral("/sync"));
    ASSERT_EVENTUALLY(page<SyncCenterPage>() != nullptr);
    const std::size_t before = service.requests().size();
    refreshView();
    ASSERT_EVENTUALLY(service.requests().size() > before);
    test::waitUntil([] { return false; }, 300);

    // A page that is not built yet has no refresher: nothing is asked and nothing goes wrong.
    app->router().go(QStringLiteral("/suppliers"));
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/suppliers"));
    test::waitUntil([] { return false; }, 300);
    log_buffer::clearForTests();
    const std::size_t quiet = service.requests().size();
    refreshView();
    test::waitUntil([] { return false; }, 300);
    EXPECT_EQ(service.requests().size(), quiet);
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        EXPECT_LT(entry.level, NelvoLogLevel::error) << entry.formatted();
    }
}

TEST_F(SalePageReachTest, TheShortcutsIntroductionShowsOnTheFirstSignInOnly) {
    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    test::runTask(container->notifier(authControllerProvider)
                      ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
    ASSERT_EVENTUALLY(onboarding() != nullptr);
    saveScreenshot(onboarding(), QStringLiteral("shortcuts-onboarding-en-light.png"));
    onboarding()->closeButton()->click();
    ASSERT_EVENTUALLY(onboarding() == nullptr);
    ASSERT_EVENTUALLY(
        container->read(shortcutsPreferencesControllerProvider).valueOrNull() &&
        container->read(shortcutsPreferencesControllerProvider).valueOrNull()->tutorialCompleted);

    test::runTask(container->notifier(authControllerProvider)->logout());
    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    test::runTask(container->notifier(authControllerProvider)
                      ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    test::waitUntil([] { return false; }, 500);
    EXPECT_EQ(onboarding(), nullptr);
}

}  // namespace
}  // namespace nelvo
