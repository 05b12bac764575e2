#include "app_flow_fixture.h"
#include "core/logging/nelvo_logger.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/input/search_suggestions_popup.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/login_page.h"
#include "features/printing/presentation/printing_foundation_page.h"
#include "features/printing/presentation/printing_settings_controller.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_data_actions.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"
#include "features/sale/presentation/pages/checkout_page.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "features/sale/presentation/pages/pos_page_cart_area.h"
#include "features/sale/presentation/widgets/checkout_sheet.h"
#include "features/sale/presentation/widgets/checkout_success_dialog.h"
#include "features/shortcuts/presentation/shortcuts_onboarding_dialog.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "features/sync/data/sync_repository.h"
#include "features/sync/data/sync_repository_provider.h"
#include "features/sync/presentation/pages/sync_center_page.h"
#include "features/sync/presentation/sync_controller_provider.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "platform/secure_storage_provider.h"
#include "root/nelvo_pos_app.h"
#include "services/printing_foundation_service_provider.h"
#include "settings/presentation/app_settings_controller.h"
#include "shell/app_shell.h"
#include "shell/app_top_bar.h"

#include "eventually.h"
#include "fake_catalog.h"
#include "fake_pdf_print_dialog.h"
#include "fake_raw_printer_port.h"
#include "fake_service.h"
#include "run_task.h"
#include "shown_widget.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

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
class SalePageReachTest : public test::AppAgainstServiceTest {
protected:
    SalePageReachTest() { windowSize = QSize(1180, 760); }
    void seedService() override {
        Json& catalog = test::fakeCatalog(service);
        catalog["products"] = Json::array({serviceProduct("p-tea", "Tea", 10.0, "vat-std"),
                                           serviceProduct("p-milk", "Milk", 10.0, "vat-zero"),
                                           serviceProduct("p-salt", "Salt", 4.0, "vat-std")});
        catalog["inventory_stocks"] =
            Json::array({stockRow("p-tea", 7), stockRow("p-milk", 9), stockRow("p-salt", 11)});
        service.state()["sale_records"]["tax_profiles"] = Json::array(
            {taxProfile("vat-std", "Standard VAT", 16.5), taxProfile("vat-zero", "Zero rated", 0)});
    }

    void signIn() {
        signInAsOwner();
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
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* dialog = qobject_cast<ShortcutsOnboardingDialog*>(widget);
                dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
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
    // Runs `act` on the filter sheet once it is up, from a timer, as the cashier's clicks arrive.
    // The sheet stands inside the sale page's window.
    static void whenFilterSheetOpens(std::function<void(QWidget*)> act) {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
            QWidget* sheet = test::shownWidget(QStringLiteral("posAdvancedFilterSheet"));
            if (sheet) {
                EXPECT_FALSE(sheet->isWindow()) << "the filter sheet opened as a window of its own";
                poll->stop();
                poll->deleteLater();
                act(sheet);
            }
        });
        poll->start(10);
    }
    std::size_t requests(const QByteArray& method, const QString& path) const {
        return service.requestsTo(method, path).size();
    }
    void saveScreenshot(QWidget* widget, const QString& name) {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(folder);
        widget->grab().save(folder + QLatin1Char('/') + name);
    }
};

TEST_F(SalePageReachTest, TheTaxFilterListsTheStoresProfilesAndFiltersByOne) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    ASSERT_EVENTUALLY(requests("GET", "/tax-profiles") > 0);

    QStringList offered;
    whenFilterSheetOpens([&](QWidget* sheet) {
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

    // The page with the sheet open, for a person to look at.
    auto settings = container->notifier(appSettingsControllerProvider);
    for (const auto& [mode, language] : {std::pair{"light", "en"}, std::pair{"dark", "en"},
                                         std::pair{"light", "ar"}, std::pair{"dark", "ar"}}) {
        test::runTask(settings->setThemeMode(mode));
        test::runTask(settings->setLanguageCode(language));
        QTest::qWait(100);
        // The cart pane follows the language as the rest of the page does.
        const auto paneText = [&](const char* name) {
            const CartPane* pane = app->findChild<PosCartArea*>()->pane();
            const auto* widget = pane->findChild<QWidget*>(QString::fromLatin1(name));
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                return label->text();
            }
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            return button ? button->text() : QString();
        };
        const AppLocalizations& texts = localizationsOf(app->findChild<PosCartArea*>());
        ASSERT_EVENTUALLY_EQ(paneText("cartTitle"), texts.posCurrentCart());
        EXPECT_EQ(paneText("cartCustomerButton"), texts.posCorePosAssignCustomer());
        bool shown = false;
        const QString name = QStringLiteral("sale-page-tax-filter-%1-%2.png")
                                 .arg(QLatin1String(language), QLatin1String(mode));
        whenFilterSheetOpens([&, name](QWidget* sheet) {
            QTest::qWait(100);
            // Every stock chip lies whole inside the sheet and shows its whole text.
            const auto* viewport = sheet->findChild<QScrollArea*>()->viewport();
            const QRect inside(viewport->mapTo(sheet, QPoint(0, 0)), viewport->size());
            const QList<QPushButton*> chips =
                sheet->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^posStockChip")));
            EXPECT_EQ(chips.size(), 4);
            for (const QPushButton* chip : chips) {
                EXPECT_TRUE(inside.contains(QRect(chip->mapTo(sheet, QPoint(0, 0)), chip->size())))
                    << name.toStdString() << ": " << chip->text().toStdString() << " is cut";
                EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
            }
            const QImage shot = app->window()->grab().toImage();
            const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
            QDir().mkpath(folder);
            shot.save(folder + QLatin1Char('/') + name);
            shown = true;
            sheet->findChild<QPushButton*>(QStringLiteral("posFilterCancel"))->click();
        });
        page<PosPage>()->openAdvancedFiltersSheet();
        ASSERT_EVENTUALLY(shown);
    }
    test::runTask(settings->setThemeMode("light"));
    test::runTask(settings->setLanguageCode("en"));
}

// The sale page at the default window size and a large one, in both themes and in English and
// Arabic, for a person to look at: the cart header's icons stand out from its ground in the dark
// theme too, and an Arabic page writes every number in one kind of digit.
TEST_F(SalePageReachTest, TheSalePageReadsInEveryLookAtTheDefaultAndALargeSize) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    auto settings = container->notifier(appSettingsControllerProvider);
    // The darkest and lightest grey of a widget's own drawing.
    const auto greys = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
                lightest = std::max(lightest, qGray(image.pixel(x, y)));
            }
        }
        return std::pair{darkest, lightest};
    };
    for (const QSize size : {QSize(1180, 760), QSize(1920, 1080)}) {
        app->window()->resize(size);
        for (const auto& [mode, language] : {std::pair{"light", "en"}, std::pair{"dark", "en"},
                                             std::pair{"light", "ar"}, std::pair{"dark", "ar"}}) {
            const QString name = QStringLiteral("sale-page-%1x%2-%3-%4.png")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QLatin1String(language), QLatin1String(mode));
            SCOPED_TRACE(name.toStdString());
            test::runTask(settings->setThemeMode(mode));
            test::runTask(settings->setLanguageCode(language));
            ASSERT_EVENTUALLY(page<PosPage>() != nullptr && app->findChild<PosCartArea*>() != nullptr);
            QTest::qWait(150);
            const CartPane* pane = app->findChild<PosCartArea*>()->pane();
            for (const char* button : {"cartHistoryButton", "cartDisplayButton", "cartCustomerButton"}) {
                auto* widget = pane->findChild<QWidget*>(QString::fromLatin1(button));
                ASSERT_NE(widget, nullptr) << button;
                const auto [darkest, lightest] = greys(widget);
                if (std::string(mode) == "dark") {
                    EXPECT_GT(lightest, 150) << button << ": its icon is lost on the dark ground";
                } else {
                    EXPECT_LT(darkest, 110) << button << ": its icon is lost on the light ground";
                }
            }
            if (std::string(language) == "ar") {
                for (const QLabel* label : app->window()->findChildren<QLabel*>()) {
                    if (!label->isVisible()) {
                        continue;
                    }
                    for (const QChar ch : label->text()) {
                        EXPECT_FALSE(ch >= QChar(0x0660) && ch <= QChar(0x0669))
                            << label->objectName().toStdString() << ": " << label->text().toStdString();
                    }
                }
            }
            saveScreenshot(app->window(), name);
        }
    }
    test::runTask(settings->setThemeMode("light"));
    test::runTask(settings->setLanguageCode("en"));
    app->window()->resize(windowSize);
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
    // A second request while the first runs, from the page or from elsewhere, is the same refresh.
    EXPECT_TRUE(sale->isRefreshing());
    sale->handleRefresh();
    EXPECT_FALSE(test::runTask(container->read(posDataActionsProvider)->refreshProducts()));
    ASSERT_EVENTUALLY(!sale->isRefreshing());

    EXPECT_EQ(requests("GET", "/products") - pullsBefore, 1u);
    ASSERT_EVENTUALLY_EQ(line("p-tea").unitPriceMinor, 1200);
    EXPECT_EQ(line("p-tea").baseUnitPriceMinor, 1200);
    EXPECT_EQ(line("p-milk").unitPriceMinor, 900);
    EXPECT_EQ(line("p-milk").baseUnitPriceMinor, 1500);
    EXPECT_FALSE(service.requestsTo("GET", "/inventory/stocks").empty());
    // The branch's stock as the service counts it on the card, not the product's own figure (40).
    const auto shownStock = [&](const std::string& id) {
        const PosCatalogueGridModel* grid = page<PosPage>()->gridModel();
        for (int row = 0; row < grid->rowCount(); ++row) {
            const PosProductCard* card = grid->cardAt(row);
            if (card && card->face.id == id) {
                return card->face.stockOnHand;
            }
        }
        return -1.0;
    };
    ASSERT_EVENTUALLY_EQ(shownStock("p-tea"), 3.0);
    EXPECT_EQ(shownStock("p-salt"), 11.0);
}

// The local catalogue serves Enter in the sale page's search whether the service answers or not:
// the typed name's suggestion goes into the cart.
TEST_F(SalePageReachTest, EnterInTheSearchAddsTheSuggestedProductOnlineAndOffline) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    ASSERT_EVENTUALLY(!page<PosPage>()->isRefreshing());
    const auto quantityOf = [&](const std::string& productId) {
        const auto held = container->read(cartControllerProvider);
        double quantity = 0;
        if (const PosCart* cart = held.valueOrNull()) {
            for (const CartLine& line : cart->lines) {
                quantity += line.productId == productId ? line.quantity : 0;
            }
        }
        return quantity;
    };
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "service reachable" : "service unreachable");
        if (!reachable) {
            service.stop();
            // Long enough for the polls and the refresh to find the service gone.
            test::waitUntil([] { return false; }, 1500);
        }
        ASSERT_EVENTUALLY(page<PosPage>() != nullptr);
        auto* field = page<PosPage>()->findChild<QLineEdit*>(QStringLiteral("posHeaderSearch"));
        auto* suggestions =
            page<PosPage>()->findChild<QListWidget*>(QStringLiteral("posHeaderSuggestionList"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(suggestions, nullptr);
        const double before = quantityOf("p-salt");
        // The suggestions open for a field with the focus of an active window, as a cashier types.
        app->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app->window()));
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, QStringLiteral("Salt"));
        ASSERT_EVENTUALLY(suggestions->isVisible() && suggestions->count() > 0);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EVENTUALLY_EQ(quantityOf("p-salt"), before + 1);
    }
}

// A service that takes connections on the port and never answers, as one behind a dead proxy.
class SilentListener {
public:
    bool listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }
    int accepted() const { return accepted_; }

    SilentListener() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++accepted_;
                // Read and dropped, so the client's request is taken and waits for an answer.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
            }
        });
    }

private:
    QTcpServer server_;
    int accepted_ = 0;
};

// A restart with the stored session while the service is out of reach from the first frame: the
// service refuses every connection, or takes them and never answers. The stored catalogue still
// serves Enter in the search, as it does online.
TEST_F(SalePageReachTest, EnterAddsTheSuggestedProductOnAStartWithoutTheService) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    ASSERT_EVENTUALLY(!page<PosPage>()->isRefreshing());
    const quint16 port = service.port();
    const auto quantityOf = [&](const std::string& productId) {
        const auto held = container->read(cartControllerProvider);
        double quantity = 0;
        if (const PosCart* cart = held.valueOrNull()) {
            for (const CartLine& line : cart->lines) {
                quantity += line.productId == productId ? line.quantity : 0;
            }
        }
        return quantity;
    };
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "service silent" : "service refusing");
        app.reset();
        container.reset();
        service.stop();
        SilentListener listener;
        if (silent) {
            ASSERT_TRUE(listener.listen(port));
        }
        launch();
        ASSERT_TRUE(test::waitUntil([&] { return page<PosPage>() != nullptr; }, 10000));
        closeOnboarding();
        ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
        auto* field = page<PosPage>()->findChild<QLineEdit*>(QStringLiteral("posHeaderSearch"));
        auto* suggestions =
            page<PosPage>()->findChild<QListWidget*>(QStringLiteral("posHeaderSuggestionList"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(suggestions, nullptr);
        const double before = quantityOf("p-salt");
        // The suggestions open for a field with the focus of an active window, as a cashier types.
        app->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app->window()));
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, QStringLiteral("Salt"));
        ASSERT_EVENTUALLY(suggestions->isVisible() && suggestions->count() > 0);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EVENTUALLY_EQ(quantityOf("p-salt"), before + 1);
        if (silent) {
            EXPECT_GT(listener.accepted(), 0) << "the app never reached the silent service";
        }
    }
}

// The application with its sync engine, as the start-up attaches it.
class SyncedAppTest : public SalePageReachTest {
protected:
    void overrideBeforeLaunch(ProviderContainer& c) override { attachSyncEngine(c); }
};

TEST_F(SyncedAppTest, ViewRefreshReloadsTheShownPageAndNothingOnAPlaceholder) {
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
    // That pass pulls every module in turn; on a slow machine its last pulls (the marketplace's)
    // would still be arriving when the settings page is counted below.
    const auto manualPassEnded = [this] {
        const SyncFeedState feed = container->read(syncStatusFeedProvider);
        return feed.lastTrigger == "manual" && feed.status && !feed.status->isSyncing;
    };
    ASSERT_TRUE(test::waitUntil(manualPassEnded, 30000));

    // The printing desk reads its sales again, as its own Refresh button does.
    app->router().go(QStringLiteral("/printing"));
    ASSERT_EVENTUALLY(page<PrintingFoundationPage>() != nullptr);
    SalePeriodListModel* sales = page<PrintingFoundationPage>()->sales();
    ASSERT_EVENTUALLY(!sales->isLoading() && !sales->isCounting());
    int resets = 0;
    QObject::connect(sales, &QAbstractItemModel::modelReset, sales, [&resets] { ++resets; });
    refreshView();
    ASSERT_EVENTUALLY(resets > 0);
    ASSERT_EVENTUALLY(!sales->isLoading() && !sales->isCounting());

    // A page that is not built yet has no refresher: nothing is asked and nothing goes wrong.
    app->router().go(QStringLiteral("/settings"));
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/settings"));
    test::waitUntil([] { return false; }, 300);
    log_buffer::clearForTests();
    const std::size_t quiet = service.requests().size();
    refreshView();
    test::waitUntil([] { return false; }, 300);
    std::string asked;
    for (std::size_t i = quiet; i < service.requests().size(); ++i) {
        asked += " " + service.requests()[i].method.toStdString() + " " +
                 service.requests()[i].rawTarget.toStdString();
    }
    EXPECT_EQ(service.requests().size(), quiet) << "asked:" << asked;
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        EXPECT_LT(entry.level, NelvoLogLevel::error) << entry.formatted();
    }
}

TEST_F(SalePageReachTest, TheShortcutsIntroductionShowsOnTheFirstSignInOnly) {
    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    test::runTask(container->notifier(authControllerProvider)
                      ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
    ASSERT_EVENTUALLY(onboarding() != nullptr);
    saveScreenshot(onboarding()->window(), QStringLiteral("shortcuts-onboarding-en-light.png"));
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

// The part of `widget` that the window shows: its rectangle clipped by every ancestor's.
QRect visibleRect(const QWidget* widget) {
    QRect shown(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        shown &= QRect(up->mapTo(up->window(), QPoint(0, 0)), up->size());
    }
    return shown;
}

// The widget is drawn whole: none of it is cut by an ancestor, and a label's text fits it.
::testing::AssertionResult drawnWhole(const QWidget* widget) {
    const QRect full(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    if (visibleRect(widget) != full) {
        return ::testing::AssertionFailure()
               << widget->objectName().toStdString() << " " << widget->metaObject()->className()
               << " is cut: shows " << visibleRect(widget).width() << "x" << visibleRect(widget).height()
               << " of " << full.width() << "x" << full.height();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QSize needed =
            label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                              : label->sizeHint();
        if (needed.width() > label->width() || needed.height() > label->height()) {
            return ::testing::AssertionFailure()
                   << "label \"" << label->text().toStdString() << "\" needs " << needed.width() << "x"
                   << needed.height() << ", has " << label->width() << "x" << label->height();
        }
    }
    return ::testing::AssertionSuccess();
}

double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the area have: the background behind a text.
QColor commonColour(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xFF000000u];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// A new till at the window's default size, as the cashier first sees it.
TEST_F(SalePageReachTest, AtTheDefaultWindowNothingOfTheSalePageIsCut) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    ASSERT_EQ(app->window()->size(), QSize(1180, 760));
    PosPage* sale = page<PosPage>();
    ASSERT_EVENTUALLY(sale->findChild<CartEmptyState*>() != nullptr &&
                      sale->findChild<CartEmptyState*>()->isVisible());
    QTest::qWait(50);

    auto* area = sale->findChild<PosCartArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(drawnWhole(area));
    EXPECT_LE(area->mapTo(app->window(), QPoint(area->width(), 0)).x(), app->window()->width());
    auto* empty = sale->findChild<CartEmptyState*>();
    EXPECT_TRUE(drawnWhole(empty));
    for (QWidget* part : empty->findChildren<QWidget*>()) {
        if (part->isVisible()) {
            EXPECT_TRUE(drawnWhole(part));
        }
    }
    saveScreenshot(app.get(), QStringLiteral("sale-page-1180x760-en-light.png"));

    // Suggestions open over the category chips and the grid, on a background of their own.
    auto* search = sale->findChild<QLineEdit*>(QStringLiteral("posHeaderSearch"));
    app->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->window()));
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Te"));
    auto* suggestions = sale->findChild<SearchSuggestionsPopup*>(QStringLiteral("posHeaderSuggestions"));
    ASSERT_EVENTUALLY(suggestions->isVisible() && suggestions->list()->count() > 0);
    auto* chips = sale->findChild<QWidget*>(QStringLiteral("posCategoryRow"));
    const QRect over = QRect(suggestions->mapTo(sale, QPoint(0, 0)), suggestions->size());
    EXPECT_GE(over.top(), search->mapTo(sale, QPoint(0, search->height())).y());
    EXPECT_TRUE(over.intersects(QRect(chips->mapTo(sale, QPoint(0, 0)), chips->size())));
    const auto& siblings = sale->children();
    EXPECT_GT(siblings.indexOf(suggestions),
              siblings.indexOf(sale->findChild<QWidget*>(QStringLiteral("posCatalogueCard"))));
    // What the list covers is not seen through it.
    const QRect probe = over.adjusted(over.width() / 2, 2, -4, -2);
    const QColor shown = commonColour(sale->grab().toImage(), probe);
    suggestions->hide();
    const QColor beneath = commonColour(sale->grab().toImage(), probe);
    suggestions->show();
    EXPECT_NE(shown, beneath) << shown.name().toStdString();
    saveScreenshot(app.get(), QStringLiteral("sale-page-suggestions-en-light.png"));
}

// The till shows the currency its receipts print: the fake shop's tenant trades in kwacha and its
// store names no currency of its own.
TEST_F(SalePageReachTest, TheCartShowsAmountsInTheTenantsCurrency) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    auto* area = app->findChild<PosCartArea*>();
    ASSERT_NE(area, nullptr);
    area->addProduct(*test::runTask(container->read(posRepositoryProvider)->product("p-salt")));
    ASSERT_EVENTUALLY(area->findChild<QLabel*>(QStringLiteral("lineAmount")) != nullptr);
    const QString amount = area->findChild<QLabel*>(QStringLiteral("lineAmount"))->text();
    EXPECT_TRUE(amount.startsWith(QStringLiteral("MWK"))) << amount.toStdString();
}

// A cart line at the default window: its quantity, name and amount are drawn whole.
TEST_F(SalePageReachTest, ACartLineAtTheDefaultWindowShowsItsQuantityWhole) {
    signIn();
    ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
    auto* area = app->findChild<PosCartArea*>();
    ASSERT_NE(area, nullptr);
    area->addProduct(*test::runTask(container->read(posRepositoryProvider)->product("p-salt")));
    ASSERT_EVENTUALLY(area->findChild<QWidget*>(QStringLiteral("quantityControl")) != nullptr);
    QTest::qWait(100);
    for (const char* name : {"quantityValue", "quantityMinus", "quantityPlus", "lineAmount", "lineName"}) {
        SCOPED_TRACE(name);
        auto* part = area->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(drawnWhole(part));
        EXPECT_GE(part->width(), part->minimumSizeHint().width());
        EXPECT_GE(part->height(), part->minimumSizeHint().height());
        if (auto* button = qobject_cast<QAbstractButton*>(part)) {
            const QSize text = button->fontMetrics().size(Qt::TextSingleLine, button->text());
            EXPECT_GE(button->contentsRect().width(), text.width()) << button->text().toStdString();
            EXPECT_GE(button->contentsRect().height(), text.height()) << button->text().toStdString();
        }
    }
    saveScreenshot(app.get(), QStringLiteral("sale-page-cart-line-1180x760-en-light.png"));
}

TEST_F(SalePageReachTest, TheEmptyCartCardReadsInDarkMode) {
    signIn();
    test::runTask(container->notifier(appSettingsControllerProvider)->setThemeMode("dark"));
    ASSERT_EVENTUALLY(NelvoTheme::current().tokens.isDark);
    PosPage* sale = page<PosPage>();
    ASSERT_EVENTUALLY(sale->findChild<CartEmptyState*>() != nullptr &&
                      sale->findChild<CartEmptyState*>()->isVisible());
    QTest::qWait(50);
    auto* empty = sale->findChild<CartEmptyState*>();
    const QImage card = empty->grab().toImage();
    int labels = 0;
    for (QLabel* label : empty->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        ++labels;
        // The label's top row holds no glyph: it shows what the text stands on.
        const QRect box(label->mapTo(empty, QPoint(0, 0)), QSize(label->width(), 1));
        const QColor background = commonColour(card, box.intersected(card.rect()));
        const QColor text = label->palette().color(QPalette::WindowText);
        EXPECT_GE(contrast(text, background), 4.5)
            << label->text().toStdString() << " " << text.name().toStdString() << " on "
            << background.name().toStdString();
    }
    EXPECT_GE(labels, 5);
    saveScreenshot(app.get(), QStringLiteral("sale-page-1180x760-en-dark.png"));
}

// A shop that asked for the success dialog after each sale.
class SuccessDialogTest : public SalePageReachTest {
protected:
    void overrideBeforeLaunch(ProviderContainer& c) override {
        PrintingSettings settings;
        settings.showCheckoutSuccessDialog = true;
        settings.autoPrintReceiptAfterCheckout = false;
        c.overrideWithValue(printingSettingsValueProvider, settings);
    }

    static CheckoutSuccessDialog* successDialog() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* dialog = qobject_cast<CheckoutSuccessDialog*>(widget); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Signs in, puts one salt in the cart and opens the checkout with its cash payment shown.
    void openCheckoutOfOneSalt() {
        signIn();
        ASSERT_EVENTUALLY_EQ(gridIds().size(), 3u);
        auto* area = app->findChild<PosCartArea*>();
        ASSERT_NE(area, nullptr);
        area->addProduct(*test::runTask(container->read(posRepositoryProvider)->product("p-salt")));
        auto* checkout = app->findChild<QPushButton*>(QStringLiteral("cartCheckoutButton"));
        ASSERT_EVENTUALLY(checkout != nullptr && checkout->isEnabled());
        checkout->click();
        ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos/checkout"));
        ASSERT_EVENTUALLY(page<CheckoutPage>() != nullptr && page<CheckoutPage>()->sheet() != nullptr);
        sheet = page<CheckoutPage>()->sheet();
        auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("checkoutPaymentAmount"));
        ASSERT_EVENTUALLY(amount != nullptr && !amount->text().isEmpty());
        ASSERT_EVENTUALLY(amount->isVisible());
        QTest::qWait(50);
    }

    void confirmAndWaitForTheSuccessDialog() {
        auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));
        ASSERT_NE(confirm, nullptr);
        ASSERT_EVENTUALLY(confirm->isEnabled());
        confirm->click();
        ASSERT_EVENTUALLY(successDialog() != nullptr);
    }

    CheckoutSheet* sheet = nullptr;
};

TEST_F(SuccessDialogTest, ThePaymentFieldsAreCaptionedAndConfirmShowsTheSuccessDialog) {
    ASSERT_NO_FATAL_FAILURE(openCheckoutOfOneSalt());

    // Each amount field keeps a caption once it holds an amount.
    QStringList captions;
    for (QLabel* caption : sheet->findChildren<QLabel*>(QStringLiteral("checkoutFieldCaption"))) {
        EXPECT_TRUE(caption->isVisible());
        EXPECT_NE(caption->buddy(), nullptr);
        EXPECT_TRUE(drawnWhole(caption));
        captions << caption->text();
    }
    EXPECT_EQ(captions, (QStringList{"Amount", "Cash received"}));
    saveScreenshot(app.get(), QStringLiteral("checkout-payment-captions-en.png"));

    // Confirm at once, before the service's total has reached the untouched cash payment (4.00
    // from the cart, which carries no tax): the sale is priced with the store's 16.5 % and the
    // payment follows that total.
    ASSERT_NO_FATAL_FAILURE(confirmAndWaitForTheSuccessDialog());
    saveScreenshot(app->window(), QStringLiteral("checkout-success-after-confirm-en.png"));
    const auto stored = [this] {
        SqlConnection connection = database->connect();
        return connection
            .queryValue<std::int64_t>(
                "SELECT CAST(ROUND(grand_total * 100) AS INTEGER) FROM pos_sale_entries")
            .value_or(-1);
    };
    EXPECT_EQ(stored(), 466);

    // Preview opens the sale's document; closing it ends the flow on the sale page.
    auto* preview = successDialog()->findChild<QPushButton*>(QStringLiteral("checkoutSuccessPreview"));
    ASSERT_NE(preview, nullptr);
    preview->click();
    QAbstractButton* close = nullptr;
    ASSERT_EVENTUALLY((close = app->window()->findChild<QAbstractButton*>(
                           QStringLiteral("documentPreviewClose"))) != nullptr &&
                      close->isVisible());
    close->click();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    EXPECT_EQ(container->read(checkoutDocumentTypeProvider), "sale");
}

// View opens the sale's details over the page; closing them ends the flow on the sale page.
TEST_F(SuccessDialogTest, ViewOpensTheSaleDetailsAndTheirCloseEndsOnTheSalePage) {
    ASSERT_NO_FATAL_FAILURE(openCheckoutOfOneSalt());
    ASSERT_NO_FATAL_FAILURE(confirmAndWaitForTheSuccessDialog());
    auto* view = successDialog()->findChild<QPushButton*>(QStringLiteral("checkoutSuccessView"));
    ASSERT_NE(view, nullptr);
    view->click();
    const auto details = [] { return test::shownWidget<QDialog>(QStringLiteral("invoiceDetailsSheet")); };
    ASSERT_EVENTUALLY(details() != nullptr);
    EXPECT_FALSE(details()->isWindow()) << "the sale's details opened as a window of its own";
    auto* number = details()->findChild<QLabel*>(QStringLiteral("invoiceNumber"));
    ASSERT_NE(number, nullptr);
    EXPECT_FALSE(number->text().trimmed().isEmpty());
    EXPECT_EQ(location(), QStringLiteral("/pos/checkout")) << "the flow waits for the details to close";
    saveScreenshot(details(), QStringLiteral("checkout-success-view-details-en.png"));
    details()->reject();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    EXPECT_EQ(container->read(checkoutDocumentTypeProvider), "sale");
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

// The catalogue pages each asked once after sign-in: the sale page's first refresh and the launch
// pass share one download, and a later visit to the sale page reads what is stored. A restart
// with a fresh catalogue, a live-token pass and a sale followed by a return to the sale page pull
// the changes and ask for no catalogue page.
// The application as it starts for real, with its sync engine.
class CatalogueDownloadTest : public SalePageReachTest {
protected:
    void overrideBeforeLaunch(ProviderContainer& c) override { attachSyncEngine(c); }
};

TEST_F(CatalogueDownloadTest, TheCatalogueIsDownloadedOncePerSignIn) {
    test::seedFakeCatalog(service, kStore, 250);  // with the three of the fixture: three pages
    const auto pagesAsked = [this] {
        std::map<QString, int> pages;
        for (const test::FakeRequest& request : service.requestsTo("GET", "/products")) {
            ++pages[request.query.queryItemValue(QStringLiteral("page"))];
        }
        return pages;
    };
    const std::map<QString, int> eachOnce{{"1", 1}, {"2", 1}, {"3", 1}};
    const auto lastSuccess = [this] {
        const auto& status = container->read(syncStatusFeedProvider).status;
        return status ? status->lastSuccessfulSyncAt : std::nullopt;
    };
    const auto settled = [this] {
        auto* sale = page<PosPage>();
        return sale && !sale->isRefreshing();
    };

    signIn();
    ASSERT_TRUE(test::waitUntil([&] { return lastSuccess().has_value(); }, 15000)) << "no launch pass";
    ASSERT_TRUE(test::waitUntil(settled, 10000));
    EXPECT_EQ(pagesAsked(), eachOnce);
    ASSERT_EVENTUALLY(!gridIds().empty());

    app->router().go(QStringLiteral("/sync"));
    ASSERT_EVENTUALLY(page<SyncCenterPage>() != nullptr);
    app->router().go(QStringLiteral("/pos"));
    ASSERT_EVENTUALLY(page<PosPage>() != nullptr);
    ASSERT_TRUE(test::waitUntil(settled, 10000));
    EXPECT_EQ(pagesAsked(), eachOnce);

    // A restart on the same device: the stored session and a catalogue fetched minutes ago.
    service.clearRequests();
    app.reset();
    container.reset();
    launch();
    // The stored session is restored before any page shows: the sign-in page never appears.
    bool signInShown = false;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* login = page<LoginPage>();
            signInShown = signInShown || (login && login->isVisible());
            return page<PosPage>() != nullptr;
        },
        10000));
    EXPECT_FALSE(signInShown);
    closeOnboarding();
    ASSERT_TRUE(test::waitUntil(settled, 10000));
    // Past the launch pass's delay (a pass that soon after the last one is skipped as fresh).
    QTest::qWait(6000);
    EXPECT_TRUE(pagesAsked().empty());
    ASSERT_EVENTUALLY(!gridIds().empty());

    // A pass started by a changed live token (another till's sale), run as the controller runs it.
    service.clearRequests();
    test::runTask(container->read(syncRepositoryProvider)->runManualSync(true, "live"));
    EXPECT_GE(service.requestsTo("POST", "/sync/pull").size(), 1u);
    EXPECT_TRUE(pagesAsked().empty());

    // A sale here, then back to the sale page.
    service.clearRequests();
    auto cart = container->notifier(cartControllerProvider);
    test::runTask(container->future(cartControllerProvider));
    const std::optional<PosProduct> tea =
        test::runTask(container->read(posRepositoryProvider)->product("p-tea"));
    ASSERT_TRUE(tea);
    ASSERT_TRUE(test::runTask(cart->addProduct(*tea, std::nullopt, {})));
    app->router().go(QStringLiteral("/pos/checkout"));
    ASSERT_EVENTUALLY(page<PosPage>() == nullptr);
    test::runTask(cart->checkout({CartPayment{"cash", 100000, 100000}}, "sale", {}));
    app->router().go(QStringLiteral("/pos"));
    ASSERT_EVENTUALLY(page<PosPage>() != nullptr);
    ASSERT_TRUE(test::waitUntil(settled, 10000));
    ASSERT_TRUE(test::waitUntil([&] { return !service.requestsTo("POST", "/sync/pull").empty(); }, 15000))
        << "no pass after the sale";
    EXPECT_EQ(service.requestsTo("POST", "/sync/push").size(), 1u);
    EXPECT_TRUE(pagesAsked().empty());
}

}  // namespace
}  // namespace nelvo
