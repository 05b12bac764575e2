/*
 * Drives the inventory page as a user would and checks what it shows, then tests its list models
 * and row view on their own. In the page tests data runs from the local stock table through a
 * watch and a provider to the page, which first shows a short head of the list and then the whole
 * of it. Much of this happens on later turns of the event loop, so a check after a write, a
 * refresh or typing often has to wait with an EVENTUALLY macro. The list tests build tables in
 * memory and need no store or service.
 */
#include "features/operations/presentation/pages/inventory_page.h"

#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/metric_card.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/operations/data/inventory_stock_list.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/inventory_stock_head_provider.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_detail_sheet.h"
#include "features/operations/presentation/pages/inventory_filter_sheet.h"
#include "features/operations/presentation/pages/inventory_lists.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "l10n/app_localizations.h"
#include "shell/view_refreshers.h"

#include "eventually.h"
#include "fake_operations.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace nelvo {
namespace {

using test::runTask;

// The signed-in store, the seeded rows and the watches all use this id; a row under another store
// would not reach the page.
constexpr char kStore[] = "store-acme-main";

// The status is taken as given and not worked out from the quantity, so a caller has to pass a
// pair that fits. Available and on hand are equal, meaning nothing is reserved, and a unit is
// worth 2. Names come from the product id, which is what the search tests type.
Json stockRow(const std::string& id, const std::string& product, const std::string& branch,
              const std::string& status, double available) {
    return Json{{"id", id},
                {"store_id", kStore},
                {"branch_id", branch},
                {"store_product_id", product},
                {"status", status},
                {"product", {{"name", "Product " + product}, {"sku", "SKU-" + product}}},
                {"branch", {{"name", "Branch " + branch}}},
                {"available_quantity", available},
                {"on_hand_quantity", available},
                {"inventory_value", available * 2}};
}

// The inventory page over the operations providers, a real local stock table and the fake
// service on loopback.
class InventoryPageTest : public test::SignedInStoreTest {
protected:
    InventoryPageTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        // The base goes first because the database, client and auth used below come from it. The
        // assertion leaves SetUp at once if it failed, before those are used.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<OperationsLocalDataSource>(database);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        // The catalogue lookup finds no products, so the repository gets none from this source.
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        container.overrideWithValue(operationsRepositoryProvider, repository);
        // This override and the session's read the fixture's fields when the provider is built,
        // not when it is registered. A test can change `store` or `permissions` before opening a
        // page; after a first read it must also invalidate the provider.
        container.overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
        // No active branch means all branches, so the page uses the providers keyed by an empty
        // `OptionalKey`.
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWith(signedInSessionProvider, [this](Ref&) -> std::optional<AppSession> {
            AppSession session;
            session.token = "t";
            session.user.permissionCodes = permissions;
            return session;
        });
        // Four rows of three products: p1 is healthy in b1 and empty in b2, p2 is low and p3 is
        // healthy. The counts in the tests below follow from this: 4 rows, 3 products, 2 rows that
        // are low or out, 1 that is out.
        runTask(local->replaceInventoryStocks(
            {kStore, std::nullopt},
            {stockRow("s1", "p1", "b1", "healthy", 20), stockRow("s2", "p1", "b2", "out_of_stock", 0),
             stockRow("s3", "p2", "b1", "low", 2), stockRow("s4", "p3", "b1", "healthy", 9)}));
        // Request counts in the tests start from zero here.
        service.clearRequests();
    }

    // Returns once the whole list has come, not just its first rows, so tests can check counts and
    // figures straight away. A test that is about the time before that, or about a page that shows
    // no list, has to build its page itself. The wait is an EXPECT, so the page is returned even
    // when the wait fails.
    std::unique_ptr<InventoryPage> open(bool lowStock = false, int width = 1200) {
        auto page = std::make_unique<InventoryPage>(&container, nullptr, lowStock);
        page->resize(width, 900);
        page->show();
        EXPECT_EVENTUALLY(page->table() != nullptr && page->content() != InventoryPage::Content::loading &&
                          !page->showingFirstRowsOnly());
        return page;
    }

    std::optional<std::string> store = std::string(kStore);
    std::vector<std::string> permissions{"tenant.inventory.manage", "tenant.products.manage"};
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
    // Declared last and so destroyed first, while the repository and the fields that its overrides
    // read still exist.
    ProviderContainer container;
};

// The low-stock flag has to arrive in three places that must agree: the provider, the page's own
// filters and the chip. The badge counts it as one active filter.
TEST_F(InventoryPageTest, TheLowStockLinkOpensTheFirstTabWithLowStockOnlyAndABadgeOfOne) {
    const auto page = open(true);
    EXPECT_EQ(page->tab(), InventoryPage::stockTab);
    EXPECT_TRUE(container.read(inventoryLowOnlyProvider));
    EXPECT_TRUE(page->filters().lowOnly);
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("inventoryLowOnlyChip"))->isChecked());
    EXPECT_TRUE(page->filterBadge()->isVisibleTo(page.get()));
    EXPECT_EQ(page->filterBadge()->text(), QStringLiteral("1"));
    // An out-of-stock row passes the low-only filter too, which is why p1 in b2 is counted.
    EXPECT_EQ(page->stockModel()->rowCount(), 2) << "p1 in b2 and p2 in b1";
}

TEST_F(InventoryPageTest, AllBranchesCountsAProductOnceAndTheTabsShowTheirRows) {
    const auto page = open();
    EXPECT_EQ(page->stockModel()->rowCount(), 4);
    const auto metrics = page->metricTexts();
    // p1 has a row in each of two branches but counts once, so 3 and not 4. The 2 matches p1's
    // empty row and p2's low one, and the 1 is the empty row alone.
    EXPECT_EQ(metrics[0], QStringLiteral("3"));
    EXPECT_EQ(metrics[1], QStringLiteral("2"));
    EXPECT_EQ(metrics[2], QStringLiteral("1"));
    page->setTab(InventoryPage::lowTab);
    EXPECT_EQ(page->content(), InventoryPage::Content::low);
    EXPECT_EQ(page->lowModel()->rowCount(), 2);
    page->setTab(InventoryPage::auditTab);
    EXPECT_EQ(page->content(), InventoryPage::Content::audit);
    // `isVisibleTo` asks whether the widget would show within the page, so the answer does not
    // depend on the page's own state on screen.
    EXPECT_FALSE(page->filterButton()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("inventoryMetric0"))->isVisibleTo(page.get()));
}

TEST_F(InventoryPageTest, RecentSearchesAreExactNewestFirstAndEnterInAnEmptyFieldAppliesTheNewest) {
    const auto page = open();
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Product p3"));
    QTest::keyClick(field, Qt::Key_Return);
    // Read without waiting: Return has to hand the text over at once, while plain typing waits for
    // a pause.
    EXPECT_EQ(container.read(inventorySearchProvider), "Product p3")
        << "a submit does not wait for the debounce";
    ASSERT_FALSE(page->recentSearches().empty());
    EXPECT_EQ(page->recentSearches().front(), "Product p3");
    EXPECT_EVENTUALLY_EQ(page->stockModel()->rowCount(), 1);

    page->clearSearch();
    // Passing true makes this a submit. Three spaces count as blank, so the list of recent
    // searches still holds just the one entry from above.
    page->applySearchQuery(QStringLiteral("   "), true);
    EXPECT_EQ(page->recentSearches().size(), 1u) << "a blank submit is not remembered";
    field->clear();
    // Return in an empty field brings back the newest recent search, and writes it into the field
    // as well so that the text and the filter agree.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(container.read(inventorySearchProvider), "Product p3");
    EXPECT_EQ(field->text(), QStringLiteral("Product p3"));
}

TEST_F(InventoryPageTest, TypingReachesTheSearchOnceAfterAPause) {
    const auto page = open();
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("p2"));
    // Straight after the last key nothing has been searched yet. The wait on the next line ends
    // when the pause is over and the whole "p2" arrives.
    EXPECT_EQ(container.read(inventorySearchProvider), "");
    EXPECT_EVENTUALLY_EQ(container.read(inventorySearchProvider), "p2");
    EXPECT_EVENTUALLY_EQ(page->stockModel()->rowCount(), 1);
    // A search text alone counts as a visible filter, with the filter sheet untouched.
    EXPECT_TRUE(page->hasVisibleFilters());
}

// The second click comes while the first refresh is still running and must be swallowed.
// `isRefreshing` turns true within the click itself, which is what lets the page recognise the
// second one. The page shows its loading state although it had rows before.
TEST_F(InventoryPageTest, TwoQuickRefreshesSendOneRequest) {
    const auto page = open();
    page->refreshButton()->click();
    page->refreshButton()->click();
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_EQ(page->content(), InventoryPage::Content::loading);
    EXPECT_EVENTUALLY(!page->isRefreshing());
    EXPECT_EQ(service.requestsTo("GET", "/inventory/stocks").size(), 1u);
}

TEST_F(InventoryPageTest, TheTopBarsRefreshRunsThePagesRefresh) {
    const auto page = open();
    // The refresher is looked up by target and given the page as its context. It has to start the
    // same refresh as the page's own button: the flag is up at once and one request is sent.
    ASSERT_TRUE(runViewRefresher(ViewRefreshTarget::inventory, ViewRefreshContext{container, page.get()},
                                 page.get()));
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_EVENTUALLY(!page->isRefreshing());
    EXPECT_EQ(service.requestsTo("GET", "/inventory/stocks").size(), 1u);
}

// 840 is the first width with labels, so 839 and 840 test both sides of the limit. Without a label
// the tooltip has to carry the button's name.
TEST_F(InventoryPageTest, HeaderButtonsAreLabelledFrom840) {
    const auto narrow = open(false, 839);
    EXPECT_FALSE(narrow->headerLabelled());
    EXPECT_TRUE(narrow->refreshButton()->text().isEmpty());
    EXPECT_EQ(narrow->refreshButton()->toolTip(), QStringLiteral("Refresh"));
    narrow->resize(840, 900);
    EXPECT_TRUE(narrow->headerLabelled());
    EXPECT_EQ(narrow->refreshButton()->text(), QStringLiteral("Refresh"));
    EXPECT_EQ(narrow->manageProductsButton()->text(), QStringLiteral("Manage products"));
}

TEST_F(InventoryPageTest, EveryTabKeepsItsWholeLabelWhicheverIsSelected) {
    // The selected tab's label is bold, so a selection changes the tabs' widths; no tab may then
    // reach past the bar, where it would be cut.
    for (const char* language : {"en", "ar"}) {
        // Set before the page is built, so that its texts and direction follow the language. Being
        // declared first, it also outlives the page in each round.
        test::ScreenshotLook look(language);
        const auto page = open(false, 720);
        auto* tabs = page->findChild<QTabBar*>(QStringLiteral("inventoryTabs"));
        ASSERT_NE(tabs, nullptr);
        for (int selected = 0; selected < tabs->count(); ++selected) {
            page->setTab(selected);
            // Gives the bar a turn to lay its tabs out again with the new bold label before the
            // rectangles are read.
            QCoreApplication::processEvents();
            for (int i = 0; i < tabs->count(); ++i) {
                const QString where = QStringLiteral("%1: tab %2 with tab %3 selected")
                                          .arg(QLatin1String(language))
                                          .arg(i)
                                          .arg(selected);
                // The whole rectangle must lie inside, so a tab cut at the left edge, as can
                // happen in a right-to-left layout, fails just like one cut at the right.
                EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << where.toStdString();
            }
        }
    }
}

TEST_F(InventoryPageTest, TheFilterPanelWorksOnADraftAndApplyShowsTheCountItPromised) {
    const auto page = open();
    page->openAdvancedFilters();
    auto* sheet = page->window()->findChild<InventoryAdvancedFilterSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The entry is found by the sort value stored with it, so the test does not depend on the
    // order or the wording of the choices.
    sheet->sortChoice()->setCurrentIndex(sheet->sortChoice()->findData(int(InventorySort::valueHigh)));
    EXPECT_EQ(sheet->draft().activeCount(), 1);
    sheet->resetDraft();
    EXPECT_EQ(sheet->draft(), InventoryAdvancedFilters{});
    // The draft was reset before this, so cancelling must leave the page with default filters and
    // no badge.
    sheet->cancel();
    EXPECT_EQ(page->filters(), InventoryAdvancedFilters{});
    EXPECT_FALSE(page->filterBadge()->isVisibleTo(page.get()));

    page->openAdvancedFilters();
    // The cancelled sheet may live on for a while. Waiting until a single one is left makes sure
    // the lookup below returns the new sheet and not the old one.
    EXPECT_EVENTUALLY(page->window()->findChildren<InventoryAdvancedFilterSheet*>().size() == 1);
    sheet = page->window()->findChild<InventoryAdvancedFilterSheet*>();
    sheet->lowOnlySwitch()->setChecked(true);
    const QStringList summary = sheet->summaryTexts();
    EXPECT_EQ(summary[0], QStringLiteral("1 active filters"));
    // The count is worked out from the draft before it is applied: p1's empty row and p2's low
    // one. After `apply` the page must show the same number, checked through `visiblePlaces`.
    EXPECT_EQ(summary[1], QStringLiteral("2 results"));
    sheet->apply();
    EXPECT_TRUE(page->filters().lowOnly);
    EXPECT_TRUE(container.read(inventoryLowOnlyProvider));
    EXPECT_EQ(page->visiblePlaces().size(), 2u);
    EXPECT_EQ(page->filterBadge()->text(), QStringLiteral("1"));
}

TEST_F(InventoryPageTest, WithoutPermissionOrStoreOnlyTheirTextShows) {
    permissions = {};
    // Built by hand because `open` waits for a stock table, and a gated page is expected to show
    // only its text. A store is still set here, so the message is about the permission alone.
    auto page = std::make_unique<InventoryPage>(&container, nullptr, false);
    page->show();
    auto* gate = page->findChild<QLabel*>(QStringLiteral("inventoryGateText"));
    EXPECT_TRUE(gate->isVisible());
    EXPECT_EQ(gate->text(), QStringLiteral("You don't have permission to access this area."));
    // The first page goes before the fields change, so that it does not react to the invalidation
    // below.
    page.reset();
    permissions = {"tenant.inventory.read"};
    store = std::nullopt;
    // Both providers may have kept the values the first page read. Without the invalidation the
    // second page could still see the old session and store.
    container.invalidate(signedInSessionProvider);
    container.invalidate(activeStoreIdProvider);
    InventoryPage second(&container, nullptr, false);
    second.show();
    gate = second.findChild<QLabel*>(QStringLiteral("inventoryGateText"));
    EXPECT_TRUE(gate->isVisible());
    EXPECT_EQ(gate->text(), QStringLiteral("No active store context is available."));
    EXPECT_FALSE(second.manageProductsButton()->isVisible());
}

// The whole list of every branch, read from the same stock table as the page's first rows but
// handed to the page only once the test lets it through.
struct HeldBackStocks {
    // Set when the provider is first built. Until then `release` has nowhere to send rows.
    std::optional<StreamSink<InventoryStockRows>> sink;
    // The newest rows the watch has read, kept even while they are held back, so that `release`
    // can hand them over without another read.
    std::optional<InventoryStockRows> latest;
    bool released = false;
    std::unique_ptr<OperationsLocalDataSource::Watch> watch;

    // The flag is raised before the rows are sent. If the watch has not read anything yet, nothing
    // is sent here and the flag lets its first result through when it comes.
    void release() {
        released = true;
        if (sink && latest) {
            sink->add(*latest);
        }
    }
};

// A page closed before its whole list came must not leave the first rows' watch reading after
// every write for as long as the application runs.
TEST_F(InventoryPageTest, ClosingThePageBeforeTheWholeListStopsTheFirstRowsWatch) {
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, {stockRow("s1", "p100", "b1", "low", 2)}));
    // This provider never adds anything, so the whole list never comes and the page stays on its
    // first rows.
    container.overrideWith(inventoryBranchStocksProvider(OptionalKey()),
                           [](Ref&, StreamSink<InventoryStockRows>) {});
    // Shared, because the provider callbacks sit in the container, which lives longer than the
    // test's body.
    auto headLive = std::make_shared<bool>(false);
    container.overrideWith(inventoryBranchStockHeadProvider(OptionalKey()),
                           [headLive](Ref& ref, StreamSink<InventoryStockRows> sink) {
                               *headLive = true;
                               ref.onDispose([headLive] { *headLive = false; });
                               sink.add(InventoryStockRows{});
                           });
    {
        // The inner block is what closes the page: its destructor runs at the brace, after the
        // first rows' watch is known to be running.
        InventoryPage page(&container, nullptr, false);
        page.resize(1200, 900);
        page.show();
        ASSERT_EVENTUALLY(*headLive);
    }
    // Checked without running the event loop, so the watch has to stop as part of the page's
    // destruction and not on some later turn.
    EXPECT_FALSE(*headLive);
}

TEST_F(InventoryPageTest, TheFirstRowsShowBeforeTheWholeListWhichThenTakesOverInTheSameOrder) {
    std::vector<Json> rows;
    const char* statuses[] = {"healthy", "low", "critical", "out_of_stock"};
    for (int i = 0; i < 120; ++i) {
        // Names out of the order of writing, statuses mixed: the list's order is neither.
        const std::string product = "p" + std::to_string((i * 37) % 120 + 100);
        // Every fourth row is out of stock with 0, which makes 30 rows with equal quantities; the
        // others have 5 + i and are all different. The sort check at the end relies on those ties.
        rows.push_back(stockRow("s" + std::to_string(i), product, i % 2 ? "b1" : "b2", statuses[i % 4],
                                i % 4 == 3 ? 0 : 5 + i));
    }
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, rows));
    auto held = std::make_shared<HeldBackStocks>();
    // Only the whole list is held back. The provider of the first rows is left as it is and reads
    // the same table.
    container.overrideWith(inventoryBranchStocksProvider(OptionalKey()),
                           [this, held](Ref& ref, StreamSink<InventoryStockRows> sink) {
                               held->sink = sink;
                               held->watch = local->watchInventoryStocks(
                                   std::nullopt, kStore, {},
                                   [held](const OperationsLocalDataSource::Records& records) {
                                       // Stored whether or not the rows are let through: the test
                                       // reads the expected order from here while the page is
                                       // still waiting.
                                       held->latest = records;
                                       if (held->released) {
                                           held->sink->add(records);
                                       }
                                   });
                               // Ends the reads along with the provider. The watch's callback
                               // holds `held`, and `held` owns the watch, so the reset also takes
                               // that circle apart.
                               ref.onDispose([held] { held->watch.reset(); });
                           });
    InventoryPage page(&container, nullptr, false);
    page.resize(1200, 900);
    page.show();
    // The ids in the order the list shows them, one for each row of the model.
    const auto shownIds = [&page] {
        std::vector<std::string> ids;
        for (int row = 0; row < page.stockModel()->rowCount(); ++row) {
            ids.push_back(page.stockModel()->representative(row).id);
        }
        return ids;
    };
    ASSERT_EVENTUALLY(page.content() == InventoryPage::Content::stock);
    // The page does not wait for this watch, so its result has to be waited for separately before
    // it can serve as the expected order.
    ASSERT_EVENTUALLY(held->latest.has_value());
    const std::vector<InventoryStockRecord> whole = held->latest->items();
    ASSERT_EQ(whole.size(), 120u);
    std::vector<std::string> wholeIds;
    for (const InventoryStockRecord& record : whole) {
        wholeIds.push_back(record.id);
    }
    EXPECT_TRUE(page.showingFirstRowsOnly());
    const std::vector<std::string> first = shownIds();
    // The first rows must be exactly the start of the full order. If the short read sorted
    // differently, rows would jump when the whole list took over.
    EXPECT_EQ(first, std::vector<std::string>(wholeIds.begin(),
                                              wholeIds.begin() + InventoryStockHeadWatch::kFirstPage));
    const QString shots = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(page.grab().save(shots + QStringLiteral("/inventory-first-rows-wide-en-light.png")));
    // Figures and the filter sheet's counts of 48 rows would be wrong: they wait, their cards
    // standing so that the rows do not move when they come.
    auto* tracked = page.findChild<MetricCard*>(QStringLiteral("inventoryMetric0"));
    ASSERT_NE(tracked, nullptr);
    EXPECT_TRUE(tracked->isVisibleTo(&page));
    EXPECT_EQ(tracked->valueLabel()->text(), QStringLiteral("\u2026"));
    EXPECT_FALSE(page.filterButton()->isEnabled());
    // The page has several lists of this class, so the one wanted is found by its model.
    InventoryPaneListView* list = nullptr;
    for (auto* candidate : page.findChildren<InventoryPaneListView*>()) {
        list = candidate->model() == page.stockModel() ? candidate : list;
    }
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents();
    // Measured now and compared again after the whole list is in; the event turn before it lets
    // the layout settle.
    const int listTop = list->mapTo(&page, QPoint(0, 0)).y();
    // A row past the first ones is not reported missing while the whole list is still out.
    const std::string last = whole.back().productName;
    // The last of the 120 rows is not among the first ones, so the search finds nothing in what
    // the page has. It must show loading, since the row may still come.
    page.applySearchQuery(QString::fromStdString(last));
    EXPECT_EVENTUALLY_EQ(container.read(inventorySearchProvider), last);
    EXPECT_EQ(page.content(), InventoryPage::Content::loading);

    held->release();
    ASSERT_EVENTUALLY(!page.showingFirstRowsOnly() && page.content() == InventoryPage::Content::stock);
    // The search set while waiting is applied to the full list as soon as it arrives, so just the
    // one row shows.
    EXPECT_EQ(shownIds(), std::vector<std::string>{whole.back().id});
    page.clearSearch();
    ASSERT_EVENTUALLY_EQ(page.stockModel()->rowCount(), 120);
    EXPECT_EQ(shownIds(), wholeIds) << "the first rows keep their places";
    // The scroll bar shows on the turn after its range grew.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.grab().save(shots + QStringLiteral("/inventory-whole-list-wide-en-light.png")));
    // The 120 rows are 120 different products, so the figure that replaces the dots equals the row
    // count.
    EXPECT_EQ(tracked->valueLabel()->text(), QStringLiteral("120"));
    EXPECT_EQ(list->mapTo(&page, QPoint(0, 0)).y(), listTop);
    EXPECT_TRUE(page.filterButton()->isEnabled());

    InventoryAdvancedFilters filters;
    filters.sortBy = InventorySort::availableHigh;
    page.setFilters(filters);
    std::vector<InventoryStockRecord> sorted = whole;
    // The sort must be stable: the 30 rows with 0 are ties, and the page is expected to leave them
    // in the list's own order. The highest quantity is 123, from i = 118.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.availableQuantity > b.availableQuantity; });
    std::vector<std::string> sortedIds;
    for (const InventoryStockRecord& record : sorted) {
        sortedIds.push_back(record.id);
    }
    EXPECT_EQ(shownIds(), sortedIds);
}

TEST_F(InventoryPageTest, TheStockWatchFollowsChangedAndRemovedRows) {
    // Each emission is kept as its own list of rows, so the effect of every write can be checked
    // afterwards.
    std::vector<std::vector<InventoryStockRecord>> emitted;
    auto watch = local->watchInventoryStocks(
        std::nullopt, kStore, {},
        [&](const OperationsLocalDataSource::Records& records) { emitted.push_back(records.items()); });
    ASSERT_EVENTUALLY(emitted.size() == 1);
    EXPECT_EQ(emitted[0].size(), 4u);
    runTask(local->upsertInventoryStock(stockRow("s3", "p2", "b1", "healthy", 7)));
    // Each write is waited for before the next one, so that the number of emissions tells which
    // write an entry belongs to.
    ASSERT_EVENTUALLY(emitted.size() == 2);
    ASSERT_EQ(emitted[1].size(), 4u);
    const auto changed =
        std::find_if(emitted[1].begin(), emitted[1].end(), [](const auto& r) { return r.id == "s3"; });
    ASSERT_NE(changed, emitted[1].end());
    EXPECT_EQ(changed->availableQuantity, 7);
    EXPECT_EQ(changed->status, "healthy");
    // A replace also removes: s2, s3 and s4 are not in the new list and have to leave the watch's
    // result, not just stay unchanged.
    runTask(
        local->replaceInventoryStocks({kStore, std::nullopt}, {stockRow("s1", "p1", "b1", "healthy", 20)}));
    ASSERT_EVENTUALLY(emitted.size() == 3);
    ASSERT_EQ(emitted[2].size(), 1u);
    EXPECT_EQ(emitted[2][0].id, "s1");
}

TEST_F(InventoryPageTest, ABranchWatchHandsOutTheSameListUntilOneOfItsRowsChanges) {
    // Kept as the watch's own `Records` and not as copied rows, because the comparison below is
    // about the list object that is handed out.
    std::vector<OperationsLocalDataSource::Records> emitted;
    auto watch = local->watchInventoryStocks(
        std::string("b1"), kStore, {},
        [&](const OperationsLocalDataSource::Records& records) { emitted.push_back(records); });
    ASSERT_EVENTUALLY(emitted.size() == 1);
    // Of the four seeded rows, s1, s3 and s4 are in b1.
    ASSERT_EQ(emitted[0].size(), 3u);
    // Another branch's row changes: the watch reads again and hands out the list it had, which
    // its providers take as no change.
    runTask(local->upsertInventoryStock(stockRow("s2", "p1", "b2", "healthy", 5)));
    ASSERT_EVENTUALLY(emitted.size() == 2);
    EXPECT_TRUE(emitted[1] == emitted[0]);
    runTask(local->upsertInventoryStock(stockRow("s4", "p3", "b1", "healthy", 8)));
    ASSERT_EVENTUALLY(emitted.size() == 3);
    // s4 goes from 9 to 8, so the list must now differ from the one before, or the providers would
    // miss the change.
    EXPECT_FALSE(emitted[2] == emitted[1]);
    ASSERT_EQ(emitted[2].size(), 3u);
    const auto changed =
        std::find_if(emitted[2].begin(), emitted[2].end(), [](const auto& r) { return r.id == "s4"; });
    ASSERT_NE(changed, emitted[2].end());
    EXPECT_EQ(changed->availableQuantity, 8);
    const auto kept =
        std::find_if(emitted[2].begin(), emitted[2].end(), [](const auto& r) { return r.id == "s1"; });
    ASSERT_NE(kept, emitted[2].end());
    EXPECT_EQ(kept->availableQuantity, 20) << "an unchanged row is carried over as it was decoded";
}

// Once the catalogue knows a product, its stock figure outweighs the rows': s1 has 20, but the
// product says -2, which is shown as 0 and out of stock. The rows of p2 and p3 go because the
// catalogue does not hold them. With no product stored, as in the other tests, all four rows stay.
TEST_F(InventoryPageTest, TheCatalogueOverlaysItsStockAndDropsRowsOfUnknownProducts) {
    PosLocalDataSource products(database);
    PosProduct p1;
    p1.id = "p1";
    p1.name = "Product p1";
    p1.storeId = kStore;
    p1.trackInventory = true;
    p1.stockOnHand = -2;
    runTask(products.upsertProduct(p1));
    const auto page = open();
    // Waited for because the rows can be on the page before the catalogue's products have reached
    // it.
    EXPECT_EVENTUALLY_EQ(page->stockModel()->rowCount(), 2);
    for (int row = 0; row < page->stockModel()->rowCount(); ++row) {
        EXPECT_EQ(page->stockModel()->representative(row).storeProductId, "p1");
        EXPECT_EQ(page->stockModel()->group(row).availableQuantity, 0);
        EXPECT_EQ(page->stockModel()->group(row).status, "out_of_stock");
    }
    // Both rows of p1 are out of stock now, but the figure counts the product once.
    EXPECT_EQ(page->metricTexts()[2], QStringLiteral("1"));
}

TEST_F(InventoryPageTest, AClickedStockRowOpensItsDetailSheetOverTheWindowAndEscapeClosesIt) {
    const auto page = open();
    InventoryPaneListView* list = nullptr;
    for (auto* candidate : page->findChildren<InventoryPaneListView*>()) {
        list = candidate->model() == page->stockModel() ? candidate : list;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_EVENTUALLY(page->stockModel()->rowCount() > 0);
    // Taken before the click so that the sheet is compared with the row that was on screen at that
    // moment.
    const std::string clicked = page->stockModel()->representative(0).id;
    // An item view receives its mouse events on the viewport, and `visualRect` is in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(page->stockModel()->index(0, 0)).center());
    // Becomes null when the sheet is destroyed, which is how the last line sees that it has
    // closed.
    QPointer<NelvoSheet> layer;
    ASSERT_EVENTUALLY((layer = page->window()->findChild<NelvoSheet*>()) != nullptr);
    auto* sheet = layer->findChild<InventoryDetailSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shownRow().id, clicked);
    EXPECT_TRUE(sheet->isVisible());
    // The key goes to whichever widget has the focus, so this also needs the sheet to have taken
    // the focus when it opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EVENTUALLY(!layer);
}

// Takes pictures for people to look at; nothing is compared, and only saving is checked. Four
// looks, two widths, five tabs and the filter sheet make 4 x 2 x 6 = 48 files.
TEST_F(InventoryPageTest, Screenshots) {
    // A critical variant of p3 in b1, so that the pictures include a row with a variant.
    Json variant = stockRow("s5", "p3", "b1", "critical", 1);
    variant["store_product_variant_id"] = "v1";
    variant["variant"] = {{"id", "v1"}, {"name", "Large"}};
    runTask(local->upsertInventoryStock(variant));
    // Gives the reorder tab an empty answer from the service.
    test::fakeOperations(service)["reorder_suggestions"] = Json::array();
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const struct {
        const char* language;
        ThemeMode mode;
        const char* name;
    } looks[] = {{"en", ThemeMode::light, "en-light"},
                 {"en", ThemeMode::dark, "en-dark"},
                 {"ar", ThemeMode::light, "ar-light"},
                 {"ar", ThemeMode::dark, "ar-dark"}};
    // Used by position for the file names, so the order must follow the page's tab indexes.
    const char* tabNames[] = {"stock", "low", "reorder", "audit", "analytics"};
    for (const auto& look : looks) {
        test::ScreenshotLook applied(look.language, look.mode);
        // One width on each side of the 840 limit at which the header buttons get labels.
        for (const int width : {1280, 720}) {
            InventoryPage page(&container, nullptr, false);
            page.resize(width, 900);
            page.show();
            ASSERT_EVENTUALLY(page.table() != nullptr && page.content() != InventoryPage::Content::loading &&
                              !page.showingFirstRowsOnly());
            const QString size = width > 840 ? QStringLiteral("wide") : QStringLiteral("narrow");
            for (int tab = 0; tab < 5; ++tab) {
                page.setTab(tab);
                QTest::qWait(60);
                EXPECT_TRUE(page.grab().save(
                    dir + QStringLiteral("/inventory-%1-%2-%3.png")
                              .arg(QLatin1String(tabNames[tab]), size, QLatin1String(look.name))));
            }
            page.setTab(0);
            page.openAdvancedFilters();
            // Time for the sheet to finish opening; the wait after `cancel` lets it close before
            // the page is destroyed.
            QTest::qWait(320);
            EXPECT_TRUE(page.window()->grab().save(
                dir + QStringLiteral("/inventory-filters-%1-%2.png").arg(size, QLatin1String(look.name))));
            // A missing sheet does not end the test here, so the remaining pictures are still
            // taken.
            if (auto* sheet = page.window()->findChild<InventoryAdvancedFilterSheet*>()) {
                sheet->cancel();
            }
            QTest::qWait(300);
        }
    }
}

TEST(InventoryListsTest, RowTextsShowDashesForMissingPartsAndTheVariantCount) {
    InventoryStockRecord record;
    record.productName = "Tea";
    InventoryStockGroup group;
    group.status = "LOW";
    group.variantCount = 1;
    group.availableQuantity = 1500;
    AppLocalizationsEn texts;
    const InventoryStockRowTexts row = inventoryStockRowTexts(texts, FormatContext{}, record, group);
    // The record has only a name, so each part it lacks becomes a dash and the chips keep their
    // places.
    EXPECT_EQ(row.chips, (QStringList{QStringLiteral("-"), QStringLiteral("1 variant"), QStringLiteral("-"),
                                      QStringLiteral("-")}));
    EXPECT_EQ(row.badge.label, QStringLiteral("LOW")) << "statuses are compared exactly";
    // A status without a text of its own is shown as it is, with underscores turned into spaces.
    // "LOW" falls under this as well, since only "low" would match.
    EXPECT_EQ(inventoryStatusBadge(texts, "in_transit_now").label, QStringLiteral("in transit now"));
    EXPECT_EQ(inventoryStatusBadge(texts, "out_of_stock").label, QStringLiteral("Out of stock"));
    ReorderSuggestionRecord suggestion{"p1", "Tea", "b1", "Main", 4, std::string()};
    // With no supplier the separator is left out too, so no bullet hangs at the end.
    EXPECT_EQ(inventoryReorderSubtitle(suggestion), QStringLiteral("Main"));
    suggestion.supplierName = "Acme";
    EXPECT_EQ(inventoryReorderSubtitle(suggestion), QStringLiteral("Main \u2022 Acme"));
}

// `count` stock rows of one branch, one product each, named "Product 0" onwards.
std::vector<InventoryStockRecord> branchRows(int count) {
    std::vector<InventoryStockRecord> rows;
    for (int i = 0; i < count; ++i) {
        InventoryStockRecord record;
        record.id = "s" + std::to_string(i);
        record.storeProductId = "p" + std::to_string(i);
        record.branchId = "b1";
        record.productName = "Product " + std::to_string(i);
        rows.push_back(record);
    }
    return rows;
}

std::shared_ptr<const InventoryStockTable> tableOf(const std::vector<InventoryStockRecord>& rows) {
    // The catalogue is empty, so no product figures are laid over the records and no record is
    // dropped.
    return std::make_shared<const InventoryStockTable>(rows, std::vector<InventoryCatalogProduct>{});
}

TEST(InventoryListsTest, RowsShareOneHeightAndTheListScrollsTwelvePastTheLastRow) {
    const auto table = tableOf(branchRows(5));
    InventoryStockListModel model;
    model.setContent(table, table->groups(table->visible({})));
    InventoryPaneListView list(InventoryPaneListView::Kind::stock);
    list.setModel(&model);
    list.resize(600, 400);
    list.show();
    // Row rectangles and the scroll range are read below, so the list has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const int rowHeight = list.visualRect(model.index(0)).height();
    EXPECT_EQ(list.visualRect(model.index(4)).height(), rowHeight) << "the last row is no taller";
    QScrollBar* bar = list.verticalScrollBar();
    // The range is the height of the content less what fits in view, and the 12 belongs to the
    // content. Five rows are enough to overflow a list 400 high.
    EXPECT_EQ(bar->maximum(), 5 * rowHeight + 12 - list.viewport()->height());
    bar->setValue(bar->maximum());
    // `QRect::bottom` is the last pixel inside the rectangle, one less than its end, so the extra
    // 1 turns the difference into the true gap.
    EXPECT_EQ(list.viewport()->height() - list.visualRect(model.index(4)).bottom() - 1, 12);
}

// Rows are placed by arithmetic: after the count changes and the list scrolls, a click still
// reaches the row drawn under it, and the newest count bounds the scroll before the next paint.
TEST(InventoryListsTest, AClickOnAScrolledListReachesTheRowUnderIt) {
    InventoryStockListModel model;
    const auto few = tableOf(branchRows(3));
    model.setContent(few, few->shown({}).groups);
    InventoryPaneListView list(InventoryPaneListView::Kind::stock);
    list.setModel(&model);
    list.resize(600, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto many = tableOf(branchRows(1000));
    // From 3 rows to 1000. The scroll range is checked below without running the event loop, so it
    // must follow the model's change directly.
    model.setContent(many, many->shown({}).groups);
    const int rowHeight = list.visualRect(model.index(0)).height();
    QScrollBar* bar = list.verticalScrollBar();
    EXPECT_EQ(bar->maximum(), 1000 * rowHeight + 12 - list.viewport()->height());
    QSignalSpy activated(&list, &InventoryPaneListView::rowActivated);
    struct Case {
        int scroll;
        int y;
        int row;
    };
    // Worked for a scroll of 500 rows and 10 pixels: y = 0 is 10 pixels into row 500, and y =
    // rowHeight - 10 is the first pixel of row 501. An error of one pixel in the arithmetic would
    // show in the last case.
    for (const Case& c : {Case{0, 1, 0}, Case{rowHeight * 500 + 10, 0, 500},
                          Case{rowHeight * 500 + 10, rowHeight - 10, 501}}) {
        bar->setValue(c.scroll);
        const QModelIndex under = list.indexAt(QPoint(300, c.y));
        ASSERT_TRUE(under.isValid()) << c.scroll << " " << c.y;
        EXPECT_EQ(under.row(), c.row);
        EXPECT_TRUE(list.visualRect(under).contains(QPoint(300, c.y)));
        activated.clear();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(300, c.y));
        ASSERT_EQ(activated.size(), 1);
        EXPECT_EQ(activated.at(0).at(0).toInt(), c.row);
    }
    bar->setValue(bar->maximum());
    // 5 pixels above the lower edge lies within the 12 left free after the last row.
    EXPECT_FALSE(list.indexAt(QPoint(300, list.viewport()->height() - 5)).isValid())
        << "the space after the last row holds no row";
    // The list is at its far end when it shrinks to 3 rows, so the old scroll value lies well past
    // the new range.
    model.setContent(few, few->shown({}).groups);
    EXPECT_EQ(bar->value(), bar->maximum()) << "a narrowed list is painted within its own range at once";
    EXPECT_EQ(bar->maximum(), 3 * rowHeight + 12 - list.viewport()->height());
    bar->setValue(0);
    list.scrollTo(model.index(2));
    // This is 12 less than the maximum: `scrollTo` goes only as far as the row needs and does not
    // bring the space after it into view.
    EXPECT_EQ(bar->value(), 3 * rowHeight - list.viewport()->height()) << "the last row's foot at the bottom";
}

// A rebuilt table with as many rows is handed to the list without a reset; the list must still
// repaint, its rows must read the new table's groups and records, and a different count resets.
TEST(InventoryListsTest, ANewTableWithAsManyRowsRepaintsTheRowsWithItsFigures) {
    std::vector<InventoryStockRecord> rows = branchRows(4);
    for (int i = 0; i < 4; ++i) {
        rows[std::size_t(i)].availableQuantity = 10 + i;
    }
    const auto before = tableOf(rows);
    InventoryStockListModel model;
    model.setContent(before, before->shown({}).groups);
    InventoryPaneListView list(InventoryPaneListView::Kind::stock);
    list.setModel(&model);
    list.resize(600, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    struct PaintCounter final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // Counts without taking the event away: returning false lets the viewport paint as
            // usual.
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    list.viewport()->installEventFilter(&counter);
    // Lets the paints caused by showing the list happen first, so that the count from zero belongs
    // to the new table alone.
    QCoreApplication::processEvents();
    counter.paints = 0;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy repaints(&model, &InventoryStockListModel::rowsRepainted);

    rows[2].availableQuantity = 0;
    rows[2].productName = "Renamed";
    const auto written = tableOf(rows);
    model.setContent(written, written->shown({}).groups);
    // The row count is the same, so the model only asks for a repaint. The paint itself comes on a
    // later turn of the event loop and is waited for.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(repaints.size(), 1);
    ASSERT_EVENTUALLY(counter.paints > 0);
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.group(2).availableQuantity, 0);
    // The record carries no status, so this one is worked out from the quantity of 0.
    EXPECT_EQ(model.group(2).status, "out_of_stock");
    EXPECT_EQ(model.representative(2).productName, "Renamed");
    EXPECT_EQ(model.data(model.index(2), Qt::DisplayRole).toString(), QStringLiteral("Renamed"));

    rows.pop_back();
    const auto shorter = tableOf(rows);
    model.setContent(shorter, shorter->shown({}).groups);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.rowCount(), 3);
    // The same table with an empty group list: the count goes from 3 to 0, so this is a second
    // reset, and the model follows the groups and not the table's size.
    model.setContent(shorter, InventoryGroupList());
    EXPECT_EQ(resets.size(), 2);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(InventoryListsTest, AnalyticsShowAtMostTwelveNumericCardsAndTenLinesASection) {
    Json analytics = {{"summary", Json::object()}, {"fast_moving", Json::array()}};
    // A text among the figures. It would come first, both by name and by insertion, so finding
    // "metric 0" in front shows that it was left out.
    analytics["summary"]["label_text"] = "x";
    for (int i = 0; i < 20; ++i) {
        analytics["summary"]["metric_" + std::to_string(i)] = i;
    }
    for (int i = 0; i < 25; ++i) {
        // The first entry has no product, so its title falls back to the date; a figure it does
        // not give becomes a dash in the subtitle. The 25 entries must be cut to 10.
        analytics["fast_moving"].push_back(i == 0 ? Json{{"date", "2026-01-02"}, {"units_sold", 3}}
                                                  : Json{{"product", "P" + std::to_string(i)}});
    }
    AppLocalizationsEn texts;
    const InventoryAnalyticsContent content = inventoryAnalyticsContent(texts, analytics);
    ASSERT_EQ(content.summary.size(), 12u);
    EXPECT_EQ(content.summary[0].first, QStringLiteral("metric 0"));
    // The data names only `fast_moving`, yet all three sections are returned, those without data
    // with no lines.
    ASSERT_EQ(content.sections.size(), 3u);
    ASSERT_EQ(content.sections[0].lines.size(), 10u);
    EXPECT_EQ(content.sections[0].lines[0].title, QStringLiteral("2026-01-02"));
    EXPECT_EQ(content.sections[0].lines[0].subtitle,
              QStringLiteral(
                  "units sold: 3  \u2022  revenue: -  \u2022  current stock: -  \u2022  days remaining: -"));
    EXPECT_TRUE(content.sections[1].lines.empty());
}

}  // namespace
}  // namespace nelvo
