/*
 * Runs the whole sale page in a real window over a local store and drives it as a cashier would,
 * with keys, clicks, drags and scans. SalePageTest builds the page with openers, notices, clock
 * and refresh replaced by recorders and gates in the fixture; RoutedSalePageTest builds it through
 * the page registry over a filled cart. Providers are overridden and products usually stored
 * before the page opens, and results that arrive through coroutines or animations are awaited with
 * the EVENTUALLY macros. Further tests exercise the grid model's paging and the filter sheet
 * without the page. The screenshot test changes theme, language and layout direction for the whole
 * application and puts them back at its end.
 */
#include "features/sale/presentation/pages/pos_page.h"

#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/input/search_suggestions_popup.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "design_system/theme/theme_controller.h"
#include "eventually.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/sale/core/sale_page_fixture.h"
#include "features/sale/data/services/pos_scan_sound_service.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "features/sale/presentation/pages/pos_page_filters.h"
#include "features/sale/presentation/pages/pos_product_card_delegate.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
#include "features/sale/presentation/widgets/pos_floating_header_body.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "gate.h"
#include "l10n/locale_controller.h"
#include "manual_timers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace nelvo {
namespace {

// Every product from here is tracked and costs 1000 minor units, shown as 10.00; tests that need
// another price or untracked stock change the result before storing it.
PosProduct product(const std::string& id, const std::string& name, double stock, double threshold = 0) {
    PosProduct p;
    p.id = id;
    p.storeId = "MAIN";
    p.name = name;
    p.priceMinor = 1000;
    p.trackInventory = true;
    p.stockOnHand = stock;
    p.stockThresholdLow = threshold;
    return p;
}

// The sale page over the real sale repository of a signed-in till, with the service behind it
// faked and every opener injected.
class SalePageTest : public test::SalePageFixture {
protected:
    // Overrides and stored rows a test wants on entry have to be in place before this call,
    // because showing the page starts its first refresh and reads. The returned pointer is owned
    // by the fixture, and a second call replaces the earlier page.
    PosPage* open(std::optional<QString> action = std::nullopt, QSize size = {1280, 800}) {
        PosPageDependencies deps;
        deps.timers = timers.factory();
        deps.nowMs = [this] { return clockMs; };
        deps.refreshProducts = [this]() -> QCoro::Task<bool> {
            // Counted before the wait, so a test sees that a refresh has begun while the closed
            // gate still holds it.
            ++refreshes;
            co_await refreshGate->wait();
            co_return refreshAnswer;
        };
        // Opening stays pending until scannerGate opens, which stands for the time the scanner is
        // on screen.
        deps.openBarcodeScanner = [this](QWidget*) -> QCoro::Task<void> {
            ++scannerOpens;
            co_await scannerGate.wait();
        };
        // The stock is recorded beside the id so that a test can tell which stock the tapped
        // product carried.
        deps.productTapped = [this](const PosProduct& p) {
            tapped.push_back(p.id);
            tappedStocks.push_back(p.stockOnHand);
        };
        deps.showErrorNotice = [this](const QString& title, const QString&) { errors << title; };
        deps.showWarningNotice = [this](const QString& title, const QString&) { warnings << title; };
        deps.showSuccessNotice = [this](const QString& title, const QString& message) {
            successes << title + QStringLiteral(": ") + message;
        };
        deps.reportError = [this](std::exception_ptr) { ++reported; };
        // No sheet is shown: the call notes how many products it was offered and answers at once
        // with whatever the test put in sheetAnswer, where nullopt stands for a cancelled sheet.
        deps.runFilterSheet = [this](QWidget*, PosAdvancedFilters, std::vector<PosProduct> products,
                                     std::vector<std::string>) {
            sheetProducts = products.size();
            return sheetAnswer;
        };
        page = std::make_unique<PosPage>(&container, &router, std::move(action), std::move(deps));
        page->resize(size);
        page->show();
        return page.get();
    }

    // Looks the field up on each call, so nothing is left pointing into a page that open() has
    // replaced. A page must be open.
    QLineEdit* headerSearch() { return page->findChild<QLineEdit*>(QStringLiteral("posHeaderSearch")); }
    PaneStatusCard* statusCard() { return page->findChild<PaneStatusCard*>(); }
    std::string query() { return container.read(productQueryProvider); }

    test::ManualTimers timers;
    // Starts at a location that carries the scan action, so a test can watch the page drop that
    // parameter once the scanner has closed.
    Router router{{{RoutePattern("/pos"), [](const RouteState&) -> QWidget* { return nullptr; }, true}},
                  nullptr,
                  QStringLiteral("/pos?action=scan_barcode")};
    // Held by pointer so that a test can put a fresh gate in place between refreshes; the
    // coroutine uses the gate that is current when the refresh begins.
    std::unique_ptr<test::Gate> refreshGate = std::make_unique<test::Gate>();
    test::Gate scannerGate;
    // By default the service reports a failed refresh, and the products shown come from the local
    // store.
    bool refreshAnswer = false;
    int refreshes = 0;
    int scannerOpens = 0;
    int reported = 0;
    // The page reads its time from here, so the gap between two keys is what a test adds and not
    // how fast the machine runs.
    std::int64_t clockMs = 1'000'000;
    std::vector<std::string> tapped;
    std::vector<double> tappedStocks;
    QStringList errors;
    QStringList successes;
    QStringList warnings;
    std::optional<PosAdvancedFilters> sheetAnswer;
    std::size_t sheetProducts = 0;
    // Declared last so that it is destroyed first: the page holds the router's address and
    // callbacks into the members above.
    std::unique_ptr<PosPage> page;
};

// Both sizes lie clear of the 840 boundary, and the second check needs no waiting because the
// layout follows the resize at once.
TEST_F(SalePageTest, LayoutFollowsTheWidth) {
    open();
    EXPECT_TRUE(page->isWideLayout());
    page->resize(700, 900);
    EXPECT_FALSE(page->isWideLayout());
}

TEST_F(SalePageTest, ScanActionOpensTheScannerOnceThenDropsTheParameter) {
    open(QStringLiteral("scan_barcode"));
    ASSERT_EVENTUALLY(scannerOpens == 1);
    // Dropping the action and giving it again while the scanner is still open must not open a
    // second one.
    page->setRouteAction(std::nullopt);
    page->setRouteAction(QStringLiteral("scan_barcode"));
    QCoreApplication::processEvents();
    EXPECT_EQ(scannerOpens, 1);
    scannerGate.open();
    // The parameter leaves the location after the scanner has finished, and the navigation this
    // causes opens nothing again.
    EXPECT_EVENTUALLY(router.current().location.toString() == QStringLiteral("/pos"));
    EXPECT_EQ(scannerOpens, 1);
}

// The gate keeps the entry refresh running long enough to see isRefreshing() and to show that a
// second request is dropped. Both refreshes fail, but only the one asked for by hand raises a
// notice.
TEST_F(SalePageTest, AFailedRefreshIsSilentOnEntryAndShownFromTheButton) {
    open();
    ASSERT_EVENTUALLY(refreshes == 1);
    EXPECT_TRUE(page->isRefreshing());
    page->handleRefresh();
    EXPECT_EQ(refreshes, 1) << "a refresh while one runs is ignored";
    refreshGate->open();
    ASSERT_EVENTUALLY(!page->isRefreshing());
    EXPECT_TRUE(errors.isEmpty());
    // The fresh gate is opened in advance, so the second refresh fails as soon as it runs.
    refreshGate = std::make_unique<test::Gate>();
    refreshGate->open();
    page->handleRefresh();
    ASSERT_EVENTUALLY(errors.size() == 1);
    EXPECT_EQ(errors.front(), QStringLiteral("Refresh failed"));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(SalePageTest, TypedBlanksReachTheQueryAfterTheDebounceAndEnterSavesThemTrimmed) {
    open();
    QTest::keyClicks(headerSearch(), QStringLiteral("  te"));
    // The debounce is 300 ms: nothing is passed on after 299, and the one millisecond added next
    // releases the text with its leading blanks.
    timers.advance(std::chrono::milliseconds(299));
    EXPECT_EQ(query(), "");
    timers.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(query(), "  te");
    // Saved once the text is known to be no store code (a code is sold, not searched).
    QTest::keyClick(headerSearch(), Qt::Key_Return);
    ASSERT_EVENTUALLY(page->search().recent().entries() == QStringList{QStringLiteral("te")});
    // Clearing does not wait for the debounce; query and field are empty on return.
    page->clearSearch();
    EXPECT_EQ(query(), "");
    EXPECT_TRUE(headerSearch()->text().isEmpty());
}

TEST_F(SalePageTest, GridShowsProductsAndTheEmptyAndFilteredStates) {
    open();
    ASSERT_EVENTUALLY(statusCard()->isVisible());
    EXPECT_EQ(statusCard()->title(), QStringLiteral("No products ready for sale"));
    EXPECT_EQ(statusCard()->findChild<QPushButton*>(QStringLiteral("posAddProduct")), nullptr)
        << "only users who manage products may add one";

    // Against a threshold of 5, Apple at 5 is low, Bread at 5.5 is above it and Cheese at 0 is
    // out, so the low stock filter below leaves Apple alone.
    test::runTask(local->upsertProduct(product("a", "Apple", 5, 5)));
    test::runTask(local->upsertProduct(product("b", "Bread", 5.5, 5)));
    test::runTask(local->upsertProduct(product("c", "Cheese", 0, 5)));
    // The refresh still answers false here, and the grid shows the three stored products all the
    // same.
    page->handleRefresh();
    refreshGate->open();
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 3);
    ASSERT_EVENTUALLY(page->gridView()->isVisible());
    ASSERT_EVENTUALLY(page->gridModel()->cardAt(0) != nullptr);

    page->setAdvancedFilters({.stockFilter = PosProductStockFilter::lowStock});
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 1);
    EXPECT_EQ(page->gridModel()->ids(), std::vector<std::string>{"a"});

    // Each product costs 10.00, so a minimum of 50 leaves nothing while the store still holds
    // three products.
    page->setAdvancedFilters({.minPrice = 50});
    ASSERT_EVENTUALLY(statusCard()->isVisible());
    EXPECT_EQ(statusCard()->title(), QStringLiteral("No products match these filters"));
    page->clearFilters();
    EXPECT_EQ(page->advancedFilters().activeCount(), 0);
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 3);

    // No product is in this category. The card then has to offer the clear button as its first
    // action, so the cashier has a way back to a filled grid.
    container.notifier(productCategoryFilterProvider)->set(std::string("none"));
    ASSERT_EVENTUALLY(statusCard()->isVisible());
    ASSERT_FALSE(statusCard()->actions().empty());
    EXPECT_EQ(statusCard()->actions().front()->objectName(), QStringLiteral("posClearFilters"));
}

// Columns the view really lays out: the tiles on the first row.
int shownColumns(QAbstractItemView* view) {
    // The top edge of the first tile identifies the first row. An empty model gives 0 because the
    // loop does not run.
    const int top = view->visualRect(view->model()->index(0, 0)).top();
    int columns = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // Rows are laid out in order, so the first tile with another top edge begins the second
        // row and ends the count.
        if (rect.top() != top)
            break;
        EXPECT_LE(rect.width(), 200) << "tile " << row;
        EXPECT_LE(rect.right(), view->viewport()->width()) << "tile " << row;
        ++columns;
    }
    return columns;
}

TEST_F(SalePageTest, GridHasAsFewColumnsAsKeepTilesAtMost200Wide) {
    // The widest page here, 1920, needs at most ten columns, since 1932 / 212 is about 9.1. With
    // 24 products the first row is therefore always full and its tiles give the column count.
    for (int i = 0; i < 24; ++i) {
        test::runTask(local->upsertProduct(product("p" + std::to_string(i), "P" + std::to_string(i), 5)));
    }
    open();
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 24);
    ASSERT_EVENTUALLY(page->gridView()->isVisible());
    for (const int pageWidth : {1280, 1600, 1000, 839, 500, 1920}) {
        page->resize(pageWidth, 900);
        QCoreApplication::processEvents();
        const int width = page->gridView()->viewport()->width();
        // n columns of at most 200 with gaps of 12 between them: n >= (width + 12) / 212.
        const int expected = static_cast<int>(std::ceil((width + 12) / 212.0));
        EXPECT_EVENTUALLY(shownColumns(page->gridView()) == expected)
            << " page " << pageWidth << ", grid " << width;
    }
}

// A product sold by the piece whose code is "6001".
PosProduct scannableTea() {
    PosProduct tea = product("tea", "Green tea", 5);
    tea.primaryBarcode = "6001";
    // The piece is both the sale unit and the base unit with a factor of 1, so one scan adds a
    // quantity of exactly 1.
    PosUnit piece;
    piece.code = "pc";
    piece.conversionFactor = 1;
    piece.isSaleUnit = true;
    tea.units = {piece};
    tea.baseUnitCode = "pc";
    return tea;
}

// A keyboard-wedge scanner types a code as a burst of keys `gapMs` apart and ends it with Enter.
void typeCode(QWidget* target, const QString& code, std::int64_t& clockMs, int gapMs) {
    for (const QChar key : code) {
        // The clock is the caller's own, passed by reference, and it moves before each key, so the
        // page sees the wanted gap when it handles that key. The closing Enter gets the same gap.
        clockMs += gapMs;
        // The key is sent as a Latin-1 character, so a code may hold no others.
        QTest::keyClick(target, key.toLatin1());
    }
    clockMs += gapMs;
    QTest::keyClick(target, Qt::Key_Return);
}

TEST_F(SalePageTest, AScannerBurstOutsideTheSearchFieldLandsInTheCart) {
    // Overridden before the cart controller is first read, so that the cart is built with this
    // pricing and its own storage id.
    container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
    container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::page"));
    int clicks = 0;
    // The sound service is given a counter in place of a real sound, so the test can compare the
    // clicks with the accepted scans.
    container.overrideWithValue(posScanSoundServiceProvider,
                                std::make_shared<PosScanSoundService>([&clicks] { ++clicks; }));
    test::runTask(local->upsertProduct(scannableTea()));
    // The cart is loaded to the end first, because the lambda below dereferences its value without
    // a check.
    test::runTask(container.future(cartControllerProvider));
    open();
    ASSERT_EVENTUALLY(page->gridView()->isVisible());
    // The window is made active because a widget in an inactive window does not become the
    // application's focus widget. The keys are then known to go to the grid and not to the search
    // field.
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    page->gridView()->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == page->gridView());
    auto lines = [this] { return container.read(cartControllerProvider).valueOrNull()->lines; };

    typeCode(page->gridView(), QStringLiteral("6001"), clockMs, 5);
    ASSERT_EVENTUALLY(lines().size() == 1u);
    EXPECT_EQ(lines()[0].productId, "tea");
    EXPECT_EQ(lines()[0].quantity, 1);
    ASSERT_EVENTUALLY(successes.size() == 1);
    EXPECT_EQ(successes.front(), QStringLiteral("Added to cart: Green tea"));
    EXPECT_EVENTUALLY(clicks == 1);

    // A cashier typing slowly is no scanner.
    typeCode(page->gridView(), QStringLiteral("6001"), clockMs, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(lines()[0].quantity, 1);

    // A code that lands in the focused search field, typed or scanned, is a sale too; the field is
    // emptied for the next one.
    headerSearch()->setFocus();
    typeCode(headerSearch(), QStringLiteral("6001"), clockMs, 5);
    ASSERT_EVENTUALLY(lines()[0].quantity == 2);
    EXPECT_EVENTUALLY(headerSearch()->text().isEmpty());
    EXPECT_EVENTUALLY(clicks == 2);
    // Any other text is the cashier's search: nothing is sold and no code is reported missing.
    typeCode(headerSearch(), QStringLiteral("green"), clockMs, 300);
    // That nothing happens cannot be waited for, so the event loop gets twenty rounds in which a
    // wrong sale or notice could still arrive.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(lines()[0].quantity, 2);
    EXPECT_TRUE(errors.isEmpty());

    // An unknown code still counts as a scan, but it ends in an error notice. The cart, the two
    // success notices and the two clicks stay as they were, and nothing reaches the error
    // reporter.
    page->gridView()->setFocus();
    typeCode(page->gridView(), QStringLiteral("999999"), clockMs, 5);
    ASSERT_EVENTUALLY(errors.size() == 1);
    EXPECT_EQ(errors.front(), QStringLiteral("Barcode not found"));
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(successes.size(), 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reported, 0);
}

// Enter answers a code of the store typed or scanned into the search before any suggestion: a code
// that is also part of a listed name sells its own product and picks no suggestion; a text that is
// no code picks the highlighted one.
TEST_F(SalePageTest, ACodeInTheSearchSellsBeforeTheHighlightedSuggestionIsPicked) {
    container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
    container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::page"));
    test::runTask(local->upsertProduct(scannableTea()));
    // This name contains the tea's code, so typing 6001 finds a suggestion and a barcode that
    // belong to different products.
    test::runTask(local->upsertProduct(product("cable", "Cable 6001", 5)));
    test::runTask(container.future(cartControllerProvider));
    open();
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 2);
    auto lines = [this] { return container.read(cartControllerProvider).valueOrNull()->lines; };
    auto* suggestions = page->findChild<SearchSuggestionsPopup*>(QStringLiteral("posHeaderSuggestions"));
    ASSERT_NE(suggestions, nullptr);

    headerSearch()->setFocus();
    typeCode(headerSearch(), QStringLiteral("6001"), clockMs, 5);
    ASSERT_EVENTUALLY(lines().size() == 1u);
    EXPECT_EQ(lines()[0].productId, "tea");
    EXPECT_EVENTUALLY(headerSearch()->text().isEmpty());
    // A suggestion picked by mistake would be tapped after an asynchronous read, so the loop runs
    // on for a while before the list of taps is checked.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(tapped.empty()) << "the scanned code also picked the suggestion";
    EXPECT_TRUE(page->search().recent().entries().isEmpty()) << "a scan is no search";
    EXPECT_FALSE(suggestions->isVisible());

    // The same code typed with the suggestion on screen and highlighted.
    QTest::keyClicks(headerSearch(), QStringLiteral("6001"));
    // Waiting for the highlight makes sure that Enter really has a suggestion to pick when the
    // code takes precedence.
    ASSERT_EVENTUALLY(suggestions->isVisible() && suggestions->highlighted() == QStringLiteral("Cable 6001"));
    QTest::keyClick(headerSearch(), Qt::Key_Return);
    // The quantity goes from 1 to 2 because the same tea is sold again; a picked suggestion would
    // have shown up in `tapped`.
    ASSERT_EVENTUALLY(lines()[0].quantity == 2);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(tapped.empty()) << "the scanned code also picked the suggestion";
    // The field is cleared when the scan's answer comes back, which may be after the cart shows it.
    ASSERT_EVENTUALLY(headerSearch()->text().isEmpty());

    // "cable" is no barcode, so Enter falls through to the highlighted suggestion. Picking saves
    // both texts, with the product's name in front of the typed one.
    QTest::keyClicks(headerSearch(), QStringLiteral("cable"));
    ASSERT_EVENTUALLY(suggestions->isVisible() && suggestions->highlighted() == QStringLiteral("Cable 6001"));
    QTest::keyClick(headerSearch(), Qt::Key_Return);
    ASSERT_EVENTUALLY(tapped == std::vector<std::string>{"cable"});
    EXPECT_EQ(page->search().recent().entries(),
              (QStringList{QStringLiteral("Cable 6001"), QStringLiteral("cable")}));
    // The tap ends in the injected recorder, which adds nothing to the cart, so the tea's line is
    // still the single one.
    EXPECT_EQ(lines().size(), 1u);
}

// Each search field has the one suggestions popup, and only the suggesting field's opens: the
// header's while the cart is collapsed; none while the split moves.
TEST_F(SalePageTest, EachSearchFieldHasOneSuggestionsPopupAndOnlyTheSuggestingOneOpens) {
    // One product matching "zeb" is enough to give either popup something to show.
    test::runTask(local->upsertProduct(product("z", "Zebra tea", 5)));
    open();
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 1);
    const QList<SearchSuggestionsPopup*> popups = page->findChildren<SearchSuggestionsPopup*>();
    ASSERT_EQ(popups.size(), 2);
    // Each popup brings one list widget, so a third would be a second, separate suggestion list on
    // the page.
    EXPECT_EQ(page->findChildren<QListWidget*>().size(), 2) << "a list of the page's own besides the popups";
    const auto openOnes = [&] {
        return std::count_if(popups.begin(), popups.end(), [](QWidget* p) { return p->isVisible(); });
    };
    auto* header = page->findChild<SearchSuggestionsPopup*>(QStringLiteral("posHeaderSuggestions"));
    headerSearch()->setFocus();
    QTest::keyClicks(headerSearch(), QStringLiteral("zeb"));
    ASSERT_EVENTUALLY(header->isVisible() && header->list()->count() == 1);
    EXPECT_EQ(openOnes(), 1);
    // Both positions are mapped into the page, since popup and field may have different parents:
    // the popup's top edge must not lie above the field's bottom edge.
    EXPECT_GE(header->mapTo(page.get(), QPoint(0, 0)).y(),
              headerSearch()->mapTo(page.get(), QPoint(0, headerSearch()->height())).y());

    auto* floating = page->findChild<QLineEdit*>(QStringLiteral("posFloatingSearch"));
    EXPECT_EQ(floating->text(), QStringLiteral("zeb")) << "both fields show the same text";
    // Starts the split's animation and returns while it runs, so the popup has to close at once.
    // The key typed next changes the text during the move and must not open it again.
    page->toggleExpand();
    EXPECT_EQ(openOnes(), 0) << "no suggestions while the split moves";
    QTest::keyClick(headerSearch(), Qt::Key_A);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(openOnes(), 0);
}

TEST_F(SalePageTest, TappingACardAddsItsProduct) {
    test::runTask(local->upsertProduct(product("a", "Apple", 5)));
    open();
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 1);
    // The click needs a card that has been read and a grid that is laid out, otherwise visualRect
    // may not yet give the tile's final place.
    ASSERT_EVENTUALLY(page->gridModel()->cardAt(0) != nullptr);
    ASSERT_EVENTUALLY(page->gridView()->isVisible());
    const QRect rect = page->gridView()->visualRect(page->gridModel()->index(0));
    QTest::mouseClick(page->gridView()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EVENTUALLY(tapped == std::vector<std::string>{"a"}) << "the whole product is read first";
}

// The cards and the product read for a tap carry the branch stock rows, and each new set of rows
// shows on the cards already read.
TEST_F(SalePageTest, CardsAndTappedProductsCarryTheLatestBranchStockRows) {
    // Builds one stock row for branch b1, which replaces the stored stock of the product with that
    // id.
    const auto row = [](const std::string& id, double available) {
        return InventoryStockRecord{.storeProductId = id, .branchId = "b1", .availableQuantity = available};
    };
    std::optional<StreamSink<std::vector<InventoryStockRecord>>> stocks;
    // Replaces the empty rows set up by the fixture. The sink is kept outside the callback so that
    // the test can send further rows later; it has no value until the page has first asked for the
    // stocks.
    container.overrideWith(posInventoryBranchStocksProvider,
                           [&](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) {
                               stocks = sink;
                               sink.add({row("a", 3)});
                           });
    test::runTask(local->upsertProduct(product("a", "Apple", 5)));
    test::runTask(local->upsertProduct(product("b", "Bread", 5)));
    open();
    PosCatalogueGridModel* model = page->gridModel();
    // Asking for a card also starts the read of its page, so polling this makes the cards arrive.
    // Until then it answers -1, a stock no row here has.
    const auto stockOf = [&](int row) {
        return model->cardAt(row) ? model->cardAt(row)->face.stockOnHand : -1;
    };
    ASSERT_EVENTUALLY(stockOf(0) == 3);
    EXPECT_EQ(stockOf(1), 5) << "a product without a row keeps its stored stock";

    // Cards that are already on screen have to change with the new rows: Apple from 3 to 1 and
    // Bread from its stored 5 to 7.
    stocks->add({row("a", 1), row("b", 7)});
    ASSERT_EVENTUALLY(stockOf(0) == 1 && stockOf(1) == 7);

    ASSERT_EVENTUALLY(page->gridView()->isVisible());
    const QRect rect = page->gridView()->visualRect(model->index(1));
    QTest::mouseClick(page->gridView()->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EVENTUALLY(tapped == std::vector<std::string>{"b"});
    // The tap reads Bread afresh from the store, where it has 5, so 7 proves that the branch row
    // was laid over that read too.
    EXPECT_EQ(tappedStocks, std::vector<double>{7});
}

// Suggestions name products from the whole searched list, also beyond the first page of cards,
// and picking one reads the whole product and adds it.
TEST_F(SalePageTest, SuggestionsComeFromTheWholeListAndAPickAddsTheProduct) {
    // Seventy names from "Item 100" to "Item 169" sort before "Zebra tea", which puts it in row
    // 70, beyond the first page of 48 cards.
    for (int i = 0; i < 70; ++i) {
        test::runTask(
            local->upsertProduct(product("p" + std::to_string(i), "Item " + std::to_string(100 + i), 5)));
    }
    test::runTask(local->upsertProduct(product("z", "Zebra tea", 5)));
    open();
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 71);
    headerSearch()->setFocus();
    QTest::keyClicks(headerSearch(), QStringLiteral("zebra"));
    auto* list = page->findChild<QListWidget*>(QStringLiteral("posHeaderSuggestionList"));
    ASSERT_EVENTUALLY(list->isVisible() && list->count() == 1);
    // The item keeps its plain text under Qt::UserRole, whatever it displays.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("Zebra tea"));
    QTest::keyClick(headerSearch(), Qt::Key_Return);
    ASSERT_EVENTUALLY(tapped == std::vector<std::string>{"z"});
    // Picking empties the field and the query, so the grid goes back to the whole list. The picked
    // name is saved ahead of the typed text.
    EXPECT_TRUE(headerSearch()->text().isEmpty());
    EXPECT_EQ(query(), "");
    EXPECT_EQ(page->search().recent().entries(),
              (QStringList{QStringLiteral("Zebra tea"), QStringLiteral("zebra")}));
}

// The header scrolls away with the tiles and comes back as soon as the grid scrolls up.
TEST_F(SalePageTest, FloatingHeaderLeavesWithTheGridAndComesBack) {
    // Eighty products make the grid tall enough to scroll to 600; with too few the scroll bar
    // would stop short and the numbers below would not hold.
    for (int i = 0; i < 80; ++i) {
        test::runTask(local->upsertProduct(product("p" + std::to_string(i), "P" + std::to_string(i), 5)));
    }
    open();
    ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 80);
    ASSERT_EVENTUALLY(page->gridView()->isVisible());
    auto* header = page->findChild<QWidget*>(QStringLiteral("posCatalogueHeader"));
    EXPECT_EQ(header->height(), 165);
    EXPECT_EQ(page->catalogueBody()->headerHidden(), 0);
    QScrollBar* bar = page->gridView()->verticalScrollBar();
    // Scrolled 600 down, the header is hidden by its full height of 165 and no further.
    bar->setValue(600);
    EXPECT_EQ(page->catalogueBody()->headerHidden(), 165);
    EXPECT_FALSE(header->isVisible());
    // Scrolling 40 back up returns 40 of the header: 165 - 40 = 125 stay hidden, and it stands at
    // y = -125.
    bar->setValue(560);
    EXPECT_EQ(page->catalogueBody()->headerHidden(), 125);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->y(), -125);
    bar->setValue(0);
    EXPECT_EQ(header->y(), 0);
}

TEST_F(SalePageTest, HistoryFlipTurnsTheCartAreaAndBack) {
    open();
    auto* flip = page->findChild<QWidget*>(QStringLiteral("posCartFlip"));
    auto* history = page->findChild<QWidget*>(QStringLiteral("posHistoryPlaceholder"));
    // historyVisible() changes with the call, while the turn runs on. The flip widget covers the
    // cart area for that time and hides once the history itself can show.
    page->toggleHistory();
    EXPECT_TRUE(page->historyVisible());
    EXPECT_TRUE(flip->isVisible()) << "the turn is drawn while it runs";
    ASSERT_EVENTUALLY(page->flipValue() == 1.0);
    EXPECT_EVENTUALLY(!flip->isVisible() && history->isVisible());
    // Turning back runs the value down to 0, and the history is hidden only after that.
    page->toggleHistory();
    ASSERT_EVENTUALLY(page->flipValue() == 0.0);
    EXPECT_EVENTUALLY(!history->isVisible());
}

TEST_F(SalePageTest, FilterButtonDrawsItsIconAndCountsActiveFilters) {
    open();
    auto* button = page->findChild<QToolButton*>(QStringLiteral("posFilterButton"));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_TRUE(button->text().isEmpty()) << "no glyph a font may lack";
    auto* pill = button->findChild<QLabel*>(QStringLiteral("posFilterCount"));
    EXPECT_FALSE(pill->isVisible());
    // A sort counts as one active filter, so the pill, hidden at zero, appears with "1".
    page->setAdvancedFilters({.sortBy = PosProductSort::priceAsc});
    EXPECT_TRUE(pill->isVisible());
    EXPECT_EQ(pill->text(), QStringLiteral("1"));
}

// The design system's own drawing: a desktop without an icon theme showed no search icon at all.
TEST_F(SalePageTest, BothSearchFieldsDrawTheSearchIcon) {
    open();
    for (const char* name : {"posHeaderSearch", "posFloatingSearch"}) {
        SCOPED_TRACE(name);
        auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        // The icon is the first action of the field. It is rendered to a pixmap because an icon
        // object alone does not prove that there is anything to draw.
        ASSERT_FALSE(field->actions().isEmpty());
        EXPECT_FALSE(field->actions().front()->icon().pixmap(QSize(16, 16)).isNull());
    }
}

TEST_F(SalePageTest, AppliedSheetRecordSwitchesInactiveProductsOn) {
    test::runTask(local->upsertProduct(product("a", "Apple", 5)));
    open();
    // Set before the sheet is opened, as the injected sheet answers at once with this record.
    sheetAnswer = PosAdvancedFilters{.includeInactive = true};
    page->openAdvancedFiltersSheet();
    ASSERT_EVENTUALLY(page->advancedFilters().includeInactive);
    EXPECT_EQ(sheetProducts, 1u);
    // The switch is also handed to the provider and not just kept in the page's filters.
    EXPECT_TRUE(container.read(productIncludeInactiveProvider));
}

TEST_F(SalePageTest, CardTextsShowInfinityAndFrom) {
    open();
    // A negative amount shows that untracked stock is written as infinity whatever number is
    // stored.
    PosProduct untracked = product("u", "U", -2);
    untracked.trackInventory = false;
    EXPECT_EQ(page->cardDelegate()->stockText(untracked, page.get()), QStringLiteral("Stock: ∞"));
    PosProduct varied = product("v", "V", 1);
    varied.variants.resize(2);
    // The first variant keeps an adjustment of 0, so the two differ and the text becomes "from"
    // with the lowest price, 10.00.
    varied.variants[1].priceAdjustmentMinor = 100;
    EXPECT_TRUE(page->cardDelegate()->priceText(varied).startsWith(QStringLiteral("from ")));
    EXPECT_TRUE(page->cardDelegate()->priceText(varied).contains(QStringLiteral("10.00")));
}

TEST_F(SalePageTest, RegisteredForThePosRoute) {
    // The page registers itself under this name. The test finds the builder there and does not
    // construct the page directly, so a lost registration fails here.
    const PageRegistry::Builder* build = PageRegistry::instance().find(QStringLiteral("PosPage"));
    ASSERT_NE(build, nullptr);
    // Leaves the scan action of the fixture's start location, which the new page would otherwise
    // be given through router.current().
    router.go(QStringLiteral("/pos"));
    std::unique_ptr<QWidget> built((*build)(PageContext{router.current(), router, &container}));
    EXPECT_NE(dynamic_cast<PosPage*>(built.get()), nullptr);
}

// Saves one picture of the page for each mix of theme, language and width. The checks make sure
// that the page has settled and the file was written; how it looks is not compared.
TEST_F(SalePageTest, Screenshots) {
    const char* names[] = {"Green tea 500 g", "Black coffee beans", "Sugar 1 kg",      "Whole milk",
                           "Bread loaf",      "Rice 5 kg",          "Cooking oil 2 l", "Salt",
                           "Tomato paste",    "Soap bar",           "Matches",         "Candles"};
    for (int i = 0; i < 12; ++i) {
        // With a threshold of 5, stocks of 0, 3 and 40 give out, low and normal cards in turn.
        // Number 7 is untracked and number 2 has two variants of different price, so those texts
        // appear as well.
        PosProduct p = product("p" + std::to_string(i), names[i], i % 4 == 0 ? 0 : (i % 4 == 1 ? 3 : 40), 5);
        p.priceMinor = 350 + 275 * i;
        p.brandName = i % 3 == 0 ? std::optional<std::string>("Nelvo Farms") : std::nullopt;
        p.trackInventory = i != 7;
        if (i == 2) {
            p.variants.resize(2);
            p.variants[1].priceAdjustmentMinor = 150;
        }
        test::runTask(local->upsertProduct(p));
    }
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController theme(app);
    struct Variant {
        ThemeMode mode;
        const char* language;
        QSize size;
        const char* name;
    };
    for (const Variant& v : {Variant{ThemeMode::light, "en", {1280, 800}, "wide-light"},
                             Variant{ThemeMode::dark, "en", {1280, 800}, "wide-dark"},
                             Variant{ThemeMode::light, "ar", {1280, 800}, "wide-arabic"},
                             Variant{ThemeMode::light, "en", {700, 1000}, "narrow-light"},
                             Variant{ThemeMode::dark, "ar", {700, 1000}, "narrow-dark-arabic"}}) {
        theme.setMode(v.mode);
        theme.setLanguageCode(QString::fromLatin1(v.language));
        theme.apply();
        // Lives for one round of the loop, so the page built under it is destroyed before the
        // round ends.
        LocaleController locale(AppLocale::parse(QString::fromLatin1(v.language)));
        locale.installForApplication();
        refreshGate = std::make_unique<test::Gate>();
        // Opened in advance so that the entry refresh ends by itself and no picture shows it
        // running.
        refreshGate->open();
        open(std::nullopt, v.size);
        ASSERT_EVENTUALLY(page->gridModel()->rowCount() == 12);
        // Asking for the last row's card both starts and awaits its read, so the picture holds
        // cards and no placeholders.
        ASSERT_EVENTUALLY(page->gridModel()->cardAt(11) != nullptr);
        ASSERT_EVENTUALLY(!page->isRefreshing());
        // Lets the event loop run a little longer, so that pending layouts and paints are done
        // before the page is grabbed.
        QTest::qWait(50);
        ASSERT_TRUE(page->grab().save(dir + QStringLiteral("/sale-page-%1.png").arg(QLatin1String(v.name))));
        page.reset();
    }
    // Theme, language and layout direction belong to the application, which later tests in the
    // same process share, so they are set back to light, English and left to right.
    theme.setMode(ThemeMode::light);
    theme.setLanguageCode(QStringLiteral("en"));
    theme.apply();
    LocaleController english(AppLocale::parse(QStringLiteral("en")));
    english.installForApplication();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(PosCatalogueGridModelTest, ReadsThePagesBesideTheShownOneAndHoldsABoundedNumber) {
    std::vector<std::string> fetched;  // the first id of every page read
    PosCatalogueGridModel model(
        [&fetched](std::vector<std::string> ids) -> QCoro::Task<std::vector<PosProductCard>> {
            fetched.push_back(ids.front());
            // The answer has one card for each asked id, in the same order, so the expected card
            // of any row follows from its id.
            std::vector<PosProductCard> cards(ids.size());
            for (std::size_t i = 0; i < ids.size(); ++i)
                cards[i].face.id = ids[i];
            co_return cards;
        },
        {});
    // Forty pages of 48 rows, 1920 in all, so that a model keeping every page it read would break
    // the bound checked below.
    const int pages = 40;
    std::vector<std::string> ids;
    for (int row = 0; row < pages * PosCatalogueGridModel::kPageSize; ++row)
        ids.push_back("r" + std::to_string(row));
    model.setIds(ids);

    EXPECT_EQ(model.cardAt(0), nullptr) << "the first look starts the read";
    ASSERT_EVENTUALLY(model.cardAt(0) != nullptr);
    EXPECT_EQ(model.cardAt(0)->face.id, "r0");
    QCoreApplication::processEvents();
    ASSERT_NE(model.cardAt(PosCatalogueGridModel::kPageSize), nullptr) << "the next page was read ahead";
    EXPECT_EQ(model.cardAt(PosCatalogueGridModel::kPageSize)->face.id, "r48");

    // Looks at one row of each page in order. The event loop runs after each look, so that reads
    // land and older pages can be let go before the count is checked.
    for (int row = 0; row < model.rowCount(); row += PosCatalogueGridModel::kPageSize) {
        model.cardAt(row);
        QCoreApplication::processEvents();
        EXPECT_LE(model.keptPageCount(), PosCatalogueGridModel::kKeptPages);
    }
    const auto lastRow = model.rowCount() - 1;
    ASSERT_EVENTUALLY(model.cardAt(lastRow) != nullptr);
    EXPECT_EQ(model.cardAt(lastRow)->face.id, ids.back());
    // Sorting puts equal first ids next to each other, so adjacent_find reaches the end only if no
    // page was asked for twice. The walk goes forward, so dropped pages are not needed again.
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(std::adjacent_find(fetched.begin(), fetched.end()), fetched.end()) << "no page read twice";
}

// A list given with a way to read on grows as the shown rows near its last id, one read at a
// time, and ends with the first short answer; a read-on still running when another list is set is
// dropped.
TEST(PosCatalogueGridModelTest, ReadsOnTheListAsTheShownRowsNearItsEnd) {
    PosCatalogueGridModel model(
        [](std::vector<std::string> ids) -> QCoro::Task<std::vector<PosProductCard>> {
            std::vector<PosProductCard> cards(ids.size());
            for (std::size_t i = 0; i < ids.size(); ++i)
                cards[i].face.id = ids[i];
            co_return cards;
        },
        {});
    // Sized for exactly two read-ons: the list starts with 48 ids, the first answer is a full
    // kMoreIds, and 2 * 48 + 7 = 103 ids are left for the second, which has to be fewer than
    // kMoreIds to end the list.
    const int listed = 3 * PosCatalogueGridModel::kPageSize + PosCatalogueGridModel::kMoreIds + 7;
    std::vector<std::size_t> asked;  // how many ids had been handed out at each read-on
    std::size_t handedOut = PosCatalogueGridModel::kPageSize;
    const auto idsFrom = [](std::size_t from, std::size_t to) {
        std::vector<std::string> ids;
        for (std::size_t row = from; row < to; ++row)
            ids.push_back("r" + std::to_string(row));
        return ids;
    };
    MoreProductIds more = [&](std::size_t count) -> QCoro::Task<std::vector<std::string>> {
        asked.push_back(handedOut);
        // Stops at the end of the list, so the last answer is shorter than asked for; that is how
        // the model learns there are no more ids.
        const std::size_t to = std::min<std::size_t>(listed, handedOut + count);
        std::vector<std::string> ids = idsFrom(handedOut, to);
        handedOut = to;
        co_return ids;
    };
    model.setIds(idsFrom(0, PosCatalogueGridModel::kPageSize), std::nullopt, more);
    EXPECT_TRUE(model.canFetchMore({}));
    // Row 0 of a list of 48 is already near its end, so a single look starts the first read-on.
    model.cardAt(0);
    ASSERT_EVENTUALLY(model.rowCount() == PosCatalogueGridModel::kPageSize + PosCatalogueGridModel::kMoreIds);
    EXPECT_EQ(asked.size(), 1u) << "one read-on while the first page shows";

    model.cardAt(model.rowCount() - 1);
    ASSERT_EVENTUALLY(model.rowCount() == listed);
    ASSERT_EVENTUALLY(!model.canFetchMore({}));
    // Checks a sample of rows, 97 apart, for gaps or repeats where the batches were joined.
    for (int row = 0; row < listed; row += 97)
        EXPECT_EQ(model.idAt(row), "r" + std::to_string(row));
    // Looking at the end again must not ask a third time.
    model.cardAt(listed - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked.size(), 2u) << "a short answer ends the list";

    // A slow read-on of the first list answers after a second list was set.
    test::Gate gate;
    MoreProductIds slow = [&gate](std::size_t) -> QCoro::Task<std::vector<std::string>> {
        co_await gate.wait();
        // A full batch of recognisable ids: if it were added to the second list, the row count
        // would jump far beyond 3.
        co_return std::vector<std::string>(PosCatalogueGridModel::kMoreIds, "stale");
    };
    model.setIds(idsFrom(0, 2), std::nullopt, slow);
    model.fetchMore({});
    // Proves that the read-on is really waiting when its list is replaced; otherwise the test
    // would pass without the overlap.
    ASSERT_TRUE(gate.hasWaiters());
    // This list comes without a way to read on, so canFetchMore is false for it even after the old
    // answer has come in.
    model.setIds(idsFrom(0, 3));
    gate.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.canFetchMore({}));
}

// A new list from the same state of the catalogue shows the cards already held for the ids it
// keeps at once and reads only a page it does not hold whole; once a row changed (a new source, or
// the pages reloaded), no card read before the change is shown again.
TEST(PosCatalogueGridModelTest, CardsHeldForKeptIdsAreShownAgainOnlyWhileTheirSourceStays) {
    // Stands for the rows of the catalogue; changing a price here is what makes a held card out of
    // date.
    std::map<std::string, std::int64_t> prices;
    int reads = 0;
    // Reads answer once the gate opens, so what is shown before is what the model held.
    auto gate = std::make_unique<test::Gate>();
    PosCatalogueGridModel model(
        [&](std::vector<std::string> ids) -> QCoro::Task<std::vector<PosProductCard>> {
            ++reads;
            std::vector<PosProductCard> cards(ids.size());
            for (std::size_t i = 0; i < ids.size(); ++i) {
                cards[i].face.id = ids[i];
                // The price is taken before the wait, so a card shows the rows as they were when
                // its read began.
                cards[i].face.priceMinor = prices[ids[i]];
            }
            // Each read waits at the gate that was current when it began, although the test puts
            // new gates in place between its steps.
            test::Gate& answer = *gate;
            co_await answer.wait();
            co_return cards;
        },
        {});
    // Asking also starts the read of a card that is not held, so a row answers -1 at first and its
    // price later.
    const auto priceAt = [&model](int row) {
        const PosProductCard* card = model.cardAt(row);
        return card ? card->face.priceMinor : std::int64_t(-1);
    };
    enum class Change { none, newSource, reloadBeforeTheList, reloadAfterTheList };
    const struct {
        const char* name;
        // Names the state of the catalogue a list came from. Cards are kept between two lists of
        // the same source, but never when it is 0, which names none.
        std::uint64_t source;  // of the first list, and of the next unless the change names another
        Change change;
        std::vector<std::string> next;
        std::vector<std::int64_t> shownAtOnce;  // -1: a placeholder until the read
        // Counts page reads after the second list is set. A single id that is not held makes it
        // one, because its page is then read whole.
        int reads;
    } cases[] = {
        {"unchanged, a shorter list in another order", 1, Change::none, {"c", "a"}, {300, 100}, 0},
        {"unchanged, one id not held", 1, Change::none, {"b", "d"}, {200, -1}, 1},
        {"unchanged, but no source named", 0, Change::none, {"a", "b"}, {-1, -1}, 1},
        {"rows changed under a new source", 1, Change::newSource, {"a", "b"}, {-1, -1}, 1},
        {"rows changed, pages reloaded, then the list",
         1,
         Change::reloadBeforeTheList,
         {"a", "b"},
         {101, 201},
         0},
        {"rows changed, the list, then the pages reloaded",
         1,
         Change::reloadAfterTheList,
         {"a", "b"},
         {-1, -1},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prices = {{"a", 100}, {"b", 200}, {"c", 300}, {"d", 400}};
        gate = std::make_unique<test::Gate>();
        gate->open();
        model.setIds({"a", "b", "c"}, std::nullopt, {}, c.source);
        model.cardAt(0);
        // The model is carried over from case to case and may still hold cards of the last one, so
        // this waits for the prices that have just been reset.
        ASSERT_EVENTUALLY(priceAt(0) == 100 && priceAt(2) == 300);
        if (c.change != Change::none) {
            // Every price goes up by one, so a card read before the change is told from a later
            // one by its last digit, 100 against 101.
            for (auto& [id, price] : prices) {
                ++price;
            }
        }
        if (c.change == Change::reloadBeforeTheList) {
            model.reloadPages();
            ASSERT_EVENTUALLY(priceAt(0) == 101 && priceAt(2) == 301);
        }
        reads = 0;
        // A new closed gate holds back the reads of the next list, so the prices collected below
        // can only come from cards the model already held.
        gate = std::make_unique<test::Gate>();
        // A changed source gets the next number; in the other cases the list names the same source
        // as before, even if the prices have changed and only reloadPages() tells the model so.
        model.setIds(c.next, std::nullopt, {}, c.change == Change::newSource ? c.source + 1 : c.source);
        if (c.change == Change::reloadAfterTheList) {
            model.reloadPages();
        }
        std::vector<std::int64_t> shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            shown.push_back(priceAt(row));
        }
        EXPECT_EQ(shown, c.shownAtOnce);
        gate->open();
        for (int row = 0; row < model.rowCount(); ++row) {
            // Whatever was shown at first, each row must end with the current price of its id.
            ASSERT_EVENTUALLY(priceAt(row) == prices[c.next[std::size_t(row)]]);
        }
        EXPECT_EQ(reads, c.reads);
    }
}

// Two kinds of bad input keep the sheet open without a result: a minimum above the maximum raises
// a warning notice, and a text that is no valid price shows an error under its own field.
TEST(SalePageFilterSheetTest, MinimumAboveMaximumWarnsAndStaysOpen) {
    QStringList warnings;
    PosAdvancedFilterSheet sheet({}, [&](const QString& title, const QString&) { warnings << title; });
    sheet.show();
    sheet.findChild<QLineEdit*>(QStringLiteral("posFilterMinPrice"))->setText(QStringLiteral("20"));
    sheet.findChild<QLineEdit*>(QStringLiteral("posFilterMaxPrice"))->setText(QStringLiteral("10"));
    sheet.apply();
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Invalid price range")});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.result().has_value());
    sheet.findChild<QLineEdit*>(QStringLiteral("posFilterMaxPrice"))->setText(QStringLiteral("1.23456"));
    sheet.apply();
    EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("posFilterMaxPriceError"))->isVisible());
    // Equal bounds are a valid range, so 20 to 20 is accepted. Minimum and maximum count as two
    // active filters.
    sheet.findChild<QLineEdit*>(QStringLiteral("posFilterMaxPrice"))->setText(QStringLiteral("20"));
    sheet.apply();
    ASSERT_TRUE(sheet.result().has_value());
    EXPECT_EQ(sheet.result()->minPrice, 20);
    EXPECT_EQ(sheet.result()->activeCount(), 2);
}

// Resetting clears the draft alone. Cancelling afterwards gives no result, so the caller is not
// told to drop the sort the sheet was opened with.
TEST(SalePageFilterSheetTest, ResetThenCancelLeavesNoRecord) {
    PosAdvancedFilterSheet sheet({.filters = {.sortBy = PosProductSort::priceAsc}}, {});
    sheet.show();
    EXPECT_EQ(sheet.draft().activeCount(), 1);
    sheet.reset();
    EXPECT_EQ(sheet.draft().activeCount(), 0);
    sheet.reject();
    EXPECT_FALSE(sheet.result().has_value());
}

}  // namespace
}  // namespace nelvo

namespace nelvo {
namespace {

// One pointer event at `at` in `widget`, stamped with `ms`, the way a window delivers it.
void pointer(QWidget* widget, QEvent::Type type, QPoint at, std::uint64_t ms) {
    // A release reports no button as still held, as Qt does when the last button goes up; presses
    // and moves carry the left one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global position is worked out from where the widget is now, which matters when the
    // widget itself moves during the drag.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    // The test's own time is stamped on the event, so the speed of a drag does not depend on how
    // fast the test runs.
    event.setTimestamp(ms);
    QCoreApplication::sendEvent(widget, &event);
}

// The sale page as the router builds it, with the real cart area, over an open cart of three
// untracked lines a, b and c.
class RoutedSalePageTest : public SalePageTest {
protected:
    // The cart overrides come before the controller is first read, and the cart is loaded before
    // lines are added. The products have no stock, so they are made untracked.
    void SetUp() override {
        SalePageTest::SetUp();
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::routed"));
        test::runTask(container.future(cartControllerProvider));
        for (const char* id : {"a", "b", "c"}) {
            PosProduct p = product(id, std::string("Item ") + id, 0);
            p.trackInventory = false;
            ASSERT_TRUE(
                test::runTask(container.notifier(cartControllerProvider)->addProduct(p, std::nullopt, {})));
        }
    }

    // The router goes to the plain location first, because the page takes its action from
    // router.current() and would otherwise open the scanner. The result is null if the registry
    // built another kind of widget; `routed` keeps the ownership.
    PosPage* build(QSize size) {
        const PageRegistry::Builder* make = PageRegistry::instance().find(QStringLiteral("PosPage"));
        router.go(QStringLiteral("/pos"));
        routed.reset((*make)(PageContext{router.current(), router, &container}));
        routed->resize(size);
        routed->show();
        return dynamic_cast<PosPage*>(routed.get());
    }
    std::vector<std::string> lineOrder() {
        std::vector<std::string> ids;
        // The cart has to be loaded, which SetUp sees to, since its value is dereferenced
        // unchecked.
        const PosCart cart = *container.read(cartControllerProvider).valueOrNull();
        for (const CartLine& line : cart.lines) {
            ids.push_back(line.productId);
        }
        return ids;
    }
    // A copy: the container hands out its value by value.
    CartLine cartLine(const std::string& productId) {
        const PosCart cart = *container.read(cartControllerProvider).valueOrNull();
        const auto found = std::find_if(cart.lines.begin(), cart.lines.end(),
                                        [&](const CartLine& l) { return l.productId == productId; });
        // A product without a line gives an empty CartLine, so a polled comparison fails quietly
        // until the line is there.
        return found == cart.lines.end() ? CartLine{} : *found;
    }

    // Destroyed before the members of the base fixture, among them the router the page was built
    // with.
    std::unique_ptr<QWidget> routed;
};

TEST_F(RoutedSalePageTest, NarrowCartMovesByItsTitleAndReordersByItsHandles) {
    PosPage* sale = build({700, 1000});
    ASSERT_FALSE(sale->isWideLayout());
    CartPane* pane = routed->findChild<CartPane*>();
    ASSERT_EVENTUALLY(pane && pane->lineCards().size() == 3u);
    auto* title = pane->findChild<QLabel*>(QStringLiteral("cartTitle"));
    ASSERT_EVENTUALLY(title->isVisible());

    // A quick pull upwards flings the cart open.
    pointer(title, QEvent::MouseButtonPress, {10, 5}, 1000);
    pointer(title, QEvent::MouseMove, {10, -45}, 1050);
    pointer(title, QEvent::MouseMove, {10, -95}, 1100);
    EXPECT_GT(sale->expandValue(), 0);
    pointer(title, QEvent::MouseButtonRelease, {10, -95}, 1100);
    // The target is decided on release, while the value gets to 1 only when the animation ends.
    EXPECT_TRUE(sale->cartExpanded());
    EXPECT_EVENTUALLY(sale->expandValue() == 1);
    // A tap on the title folds it back.
    pointer(title, QEvent::MouseButtonPress, {10, 5}, 2000);
    pointer(title, QEvent::MouseButtonRelease, {10, 5}, 2050);
    EXPECT_FALSE(sale->cartExpanded());
    // The split must be at rest before the handles are used, or the lines would still be moving
    // under the positions worked out below.
    ASSERT_EVENTUALLY(sale->expandValue() == 0);

    // The first line's handle dragged below the last line moves it to the end.
    std::vector<CartLineCard*> cards = pane->lineCards();
    // The handle is not inside the card but beside it, under the same parent, so the search starts
    // one level up.
    auto* grip = cards[0]->parentWidget()->findChild<QLabel*>(QStringLiteral("lineDragHandle"));
    QWidget* last = cards[2]->parentWidget();
    // A point 20 pixels under the last line, turned into the handle's coordinates, because the
    // events go to the handle throughout the drag.
    const QPoint below = grip->mapFromGlobal(last->mapToGlobal(QPoint(0, last->height() + 20)));
    pointer(grip, QEvent::MouseButtonPress, grip->rect().center(), 3000);
    // A short first move lifts the line: the ghost that follows the pointer exists from here on,
    // before the line has changed its place.
    pointer(grip, QEvent::MouseMove, grip->rect().center() + QPoint(0, 10), 3010);
    ASSERT_NE(pane->reorderGhost(), nullptr);
    EXPECT_EQ(pane->liftAnimation().duration(), CartPane::kLineLiftMs);
    pointer(grip, QEvent::MouseMove, below, 3100);
    pointer(grip, QEvent::MouseButtonRelease, below, 3100);
    // The cart stores the new order after the drop, so it is awaited, and the ghost goes away in
    // the same way.
    EXPECT_EVENTUALLY((lineOrder() == std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EVENTUALLY(pane->reorderGhost() == nullptr);
}

TEST_F(RoutedSalePageTest, CartShortcutsActOnTheSelectedLineOnceTheCartIsKnown) {
    PosPage* sale = build({1280, 800});
    ShortcutScope* scope = sale->shortcutScope();
    // The cart's handlers are added once the page has its cart, so their presence is awaited
    // before any is called; at() in `press` would throw for a missing one.
    ASSERT_EVENTUALLY(scope->config().handlers.count("pos.remove_line") == 1u);
    EXPECT_EQ(scope->config().featuredActionIds,
              (std::vector<std::string>{"search.focus.page.pos", "pos.add_product", "pos.customer_select",
                                        "pos.checkout", "pos.new_order", "pos.remove_line"}));
    for (const char* id : {"pos.customer_select", "pos.new_order", "pos.quantity_increase",
                           "pos.quantity_decrease", "pos.checkout"}) {
        EXPECT_EQ(scope->config().handlers.count(id), 1u) << id;
    }
    const auto press = [scope](const char* id) { scope->config().handlers.at(id)(); };

    // The selection holds the id of the cart line and not that of the product.
    container.notifier(selectedCartLineIdProvider)->set(cartLine("b").id);
    press("pos.quantity_increase");
    ASSERT_EVENTUALLY(cartLine("b").quantity == 2);
    press("pos.quantity_decrease");
    ASSERT_EVENTUALLY(cartLine("b").quantity == 1);
    // At a quantity of 1 a further decrease removes the line, which leaves a and c.
    press("pos.quantity_decrease");
    ASSERT_EVENTUALLY((lineOrder() == std::vector<std::string>{"a", "c"}));
    // The line that took its place is selected, and the delete key removes it.
    ASSERT_EVENTUALLY(container.read(selectedCartLineIdProvider) == cartLine("c").id);
    press("pos.remove_line");
    EXPECT_EVENTUALLY((lineOrder() == std::vector<std::string>{"a"}));
}

TEST_F(RoutedSalePageTest, TheCameraScannerHoldsTheShortcutsOffWhileItIsOpen) {
    auto runtime = container.notifier(shortcutsRuntimeControllerProvider);
    ASSERT_FALSE(runtime->isSuspended());
    // Builds the page by hand because build() goes to the location without the action, and here
    // the scan action has to be present when the page is made.
    const PageRegistry::Builder* make = PageRegistry::instance().find(QStringLiteral("PosPage"));
    router.go(QStringLiteral("/pos?action=scan_barcode"));
    routed.reset((*make)(PageContext{router.current(), router, &container}));
    routed->resize(1280, 800);
    routed->show();
    FullScreenDialogRoute* scanner = nullptr;
    // The pointer is assigned inside the awaited condition, so it is set as soon as the scanner
    // has been opened.
    ASSERT_EVENTUALLY((scanner = routed->findChild<FullScreenDialogRoute*>()) != nullptr);
    EXPECT_TRUE(runtime->isSuspended()) << "the sale page's keys stay beneath the scanner";
    scanner->close();
    // The shortcuts have to be back once the scanner is gone, so its removal is awaited before
    // they are checked.
    EXPECT_EVENTUALLY(routed->findChild<FullScreenDialogRoute*>() == nullptr);
    EXPECT_FALSE(runtime->isSuspended());
}

}  // namespace
}  // namespace nelvo
