/*
 * Drives a real ProductsPage through its public accessors and checks what it shows, what it sends
 * to the fake service, what it writes to the shared filter providers and where it takes the
 * router. A test stores its products with add, calls open, then waits for a state, a row count or
 * a card before it acts, because the page loads asynchronously. The dialogs are replaced by hooks
 * that record their arguments in fixture fields, so a test reads those fields instead of looking
 * for a window. Checks made without a wait are deliberate: they require the value to be right at
 * that moment.
 */
#include "features/products/presentation/products_page.h"
#include "features/catalog/presentation/catalog_import_page.h"

#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/metric_card.h"
#include "eventually.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "product_editor_fixture.h"
#include "screenshot_look.h"
#include "shell/view_refreshers.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace nelvo {
namespace {

// The page uses the container and router of the base fixture by pointer. As a member of the
// derived class it is destroyed before them.
class ProductsPageTest : public test::ProductEditorTest {
protected:
    // An inactive product is set up in two steps: the flag goes to storeProduct as a JSON
    // override, then it is set on the returned product, which is written to the local store. The
    // write has finished when add returns, so open may follow at once.
    PosProduct add(const std::string& id, const std::string& name, bool active = true) {
        PosProduct p = storeProduct(id, name, {{"is_active", active}});
        if (!active) {
            p.isActive = false;
            test::runTask(local->upsertProduct(p));
        }
        return p;
    }
    // The fixture keeps ownership of the returned page, and a second call replaces the first page.
    // The page has to be shown here, since tests check isVisible and count paint events.
    ProductsPage* open(int width = 1300) {
        ProductsPageHooks hooks;
        // The answer is read when the page asks, not when the hook is installed, so one test can
        // cancel a delete and then confirm the next by changing answerDelete in between.
        hooks.confirmDelete = [this](QWidget*, const PosProduct&) -> QCoro::Task<bool> {
            co_return answerDelete;
        };
        // The actions are kept after the hook returns, so a test can run the page's own callbacks
        // as a details sheet would.
        hooks.openDetails = [this](QWidget*, const PosProduct& product, bool mayManage,
                                   ProductCardActions actions) {
            detailsOf = product.id;
            detailsManaged = mayManage;
            detailActions = std::move(actions);
        };
        hooks.openAnalytics = [this](QWidget*, std::string id, std::string) { analyticsOf = id; };
        page = std::make_unique<ProductsPage>(&container, &router, std::move(hooks));
        page->resize(width, 900);
        page->show();
        return page.get();
    }
    // Needs an open page: before open the pointer is null.
    int rows() const { return page->model()->rowCount(); }

    std::unique_ptr<ProductsPage> page;
    bool answerDelete = true;
    std::string detailsOf;
    bool detailsManaged = false;
    ProductCardActions detailActions;
    std::string analyticsOf;
};

TEST_F(ProductsPageTest, AnEmptyStoreShowsZerosAndTheEmptyCard) {
    open();
    // No wait comes between open and this check, so it sees the page before its products have been
    // delivered.
    EXPECT_EQ(page->shownState(), QStringLiteral("loading")) << "the first frame shows the skeleton";
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("empty"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page->metricText(i), QStringLiteral("0")) << i;
    }
    EXPECT_EQ(page->categoryChipLabels(), QStringList{QStringLiteral("All categories")});
    EXPECT_FALSE(page->clearFiltersButton()->isVisible());
}

TEST_F(ProductsPageTest, MetricsAndTheGridFollowTheSharedFilters) {
    add("p1", "Apple juice");
    add("p2", "Banana");
    add("p3", "Apple cider", false);
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("grid"));
    // Of the three products, p3 is inactive and hidden, which leaves two rows. Metric 0 still
    // counts all three and metric 1 the two active ones.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(page->metricText(0), QStringLiteral("3")) << "the store's products, inactive ones included";
    EXPECT_EQ(page->metricText(1), QStringLiteral("2"));
    // The click writes the provider at once, but the rows follow only after the list is read
    // again; hence a plain check for the first and a wait for the second.
    page->showInactiveChip()->click();
    EXPECT_TRUE(container.read(productIncludeInactiveProvider));
    ASSERT_EVENTUALLY(rows() == 3);
    EXPECT_TRUE(page->clearFiltersButton()->isVisible());

    // The spaces around the query must not count: "Apple juice" and "Apple cider" match, and cider
    // is listed because inactive products are still included.
    page->applySearchQuery(QStringLiteral(" apple "), true);
    ASSERT_EVENTUALLY(rows() == 2);
    page->applySearchQuery(QStringLiteral("banana"), true);
    page->applySearchQuery(QStringLiteral("apple"), true);
    page->applySearchQuery(QStringLiteral("apple"), true);
    // The first search is remembered trimmed, as "apple"; "banana" then goes above it, and the
    // next "apple" moves the old entry back to the top. Kept untrimmed, " apple " would leave a
    // third entry.
    EXPECT_EQ(page->recentSearches(), (QStringList{QStringLiteral("apple"), QStringLiteral("banana")}))
        << "the same search twice keeps one entry, at the top";
    page->clearFilters();
    EXPECT_EQ(container.read(productQueryProvider), "");
    EXPECT_FALSE(container.read(productIncludeInactiveProvider));
    // With both filters reset, the inactive cider is hidden again and Apple juice and Banana
    // remain.
    ASSERT_EVENTUALLY(rows() == 2);
}

TEST_F(ProductsPageTest, TypingWaitsForThePauseAndClearingCancelsIt) {
    add("p1", "Apple");
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("grid"));
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("zz"));
    EXPECT_EQ(container.read(productQueryProvider), "") << "not before the pause";
    page->clearSearch();
    // A search still pending after clearSearch would write "zz" during this wait. The check proves
    // something only while 400 ms is longer than the typing pause, so lengthen the wait if the
    // pause grows.
    QTest::qWait(400);
    EXPECT_EQ(container.read(productQueryProvider), "");
    // Key clicks add to the text already in the field, so the query can become exactly "ap" only
    // if clearSearch also emptied the field.
    QTest::keyClicks(field, QStringLiteral("ap"));
    ASSERT_EVENTUALLY(container.read(productQueryProvider) == "ap");
}

TEST_F(ProductsPageTest, TheHeaderLaysOutByWidth) {
    open(1300);
    ProductsPageHeader* header = page->header();
    ASSERT_NE(header->button(QStringLiteral("productsNew")), nullptr);
    EXPECT_EQ(header->button(QStringLiteral("productsNew"))->text(), QStringLiteral("New product"));
    // The page's own actions in a header of its own, so the page's layout does not size it.
    std::vector<ProductsPageAction> actions;
    for (const char* name :
         {"productsBarcodeManager", "productsRefresh", "productsImport", "productsTaxProfiles"}) {
        // Label and object name are the same text here, so the tooltip and the overflow labels can
        // be compared with the name used to look a button up.
        actions.push_back({QString::fromLatin1(name), QString::fromLatin1(name), [] {}, false, {}});
    }
    // This is the one action with the fourth value set to true, and the one that keeps its button
    // in overflow mode.
    actions.push_back({QStringLiteral("New product"), QStringLiteral("productsNew"), [] {}, true, {}});
    ProductsPageHeader alone(&container);
    alone.setActions(actions);
    // At 899 pixels the buttons lose their text and keep it as a tooltip; at 599 the other four
    // actions move to the overflow menu. The header inside the 1300 pixel page still shows "New
    // product" as text.
    alone.resize(899, 60);
    alone.show();
    ASSERT_EVENTUALLY(alone.mode() == ProductsHeaderMode::iconsOnly);
    ASSERT_NE(alone.button(QStringLiteral("productsNew")), nullptr);
    EXPECT_TRUE(alone.button(QStringLiteral("productsNew"))->text().isEmpty()) << "icon only";
    EXPECT_EQ(alone.button(QStringLiteral("productsRefresh"))->toolTip(), QStringLiteral("productsRefresh"));
    alone.resize(599, 60);
    ASSERT_EVENTUALLY(alone.mode() == ProductsHeaderMode::overflow);
    EXPECT_EQ(alone.overflowLabels(),
              (QStringList{QStringLiteral("productsBarcodeManager"), QStringLiteral("productsRefresh"),
                           QStringLiteral("productsImport"), QStringLiteral("productsTaxProfiles")}));
    ASSERT_NE(alone.button(QStringLiteral("productsNew")), nullptr)
        << "New product stays a filled icon button";
    // An action that moved to the menu has no button any more, so the lookup gives null.
    EXPECT_EQ(alone.button(QStringLiteral("productsRefresh")), nullptr);
}

TEST_F(ProductsPageTest, TheGridHasThreeColumnsAt1280AndTwoAt940) {
    add("p1", "Apple");
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("grid"));
    PosProductGridView* grid = page->grid();
    // Columns depend on the viewport, which is narrower than the grid by its frame and scroll bar.
    // The difference is added to hit the wanted width: if they took 14 pixels, the grid would be
    // made 1294 wide to get a viewport of 1280. It is measured again for the second width.
    grid->resize(1280 + grid->width() - grid->viewport()->width(), 600);
    ASSERT_EVENTUALLY(grid->viewport()->width() == 1280);
    EXPECT_EQ(grid->columns(), 3);
    grid->resize(940 + grid->width() - grid->viewport()->width(), 600);
    ASSERT_EVENTUALLY(grid->viewport()->width() == 940);
    EXPECT_EQ(grid->columns(), 2);
}

// The filter card floats over the top of the grid: the first cards start right under it, and
// every category chip is drawn whole inside its row under the app's own style sheet.
TEST_F(ProductsPageTest, TheFirstCardsStartUnderTheFilterCardAndChipsAreWhole) {
    // Created before open, so that the page is built and laid out under this look from the start.
    const test::ScreenshotLook look("en");
    add("p1", "Apple");
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("grid") && page->model()->cardAt(0));
    auto* card = page->findChild<QWidget*>(QStringLiteral("productsFilterCard"));
    ASSERT_TRUE(card);
    PosProductGridView* grid = page->grid();
    const QRect first = grid->visualRect(page->model()->index(0, 0));
    // Card and tile have different parents, so both positions are converted to page coordinates
    // before they are compared. The tile may start at the card's bottom edge or up to 24 pixels
    // below it.
    const int firstTop = grid->viewport()->mapTo(page.get(), first.topLeft()).y();
    const int cardBottom = card->mapTo(page.get(), QPoint(0, card->height())).y();
    EXPECT_GE(firstTop, cardBottom);
    EXPECT_LE(firstTop, cardBottom + 24);

    auto* chipScroll = page->findChild<QScrollArea*>(QStringLiteral("productsChipScroll"));
    ASSERT_TRUE(chipScroll);
    QWidget* chipRow = chipScroll->viewport();
    int chips = 0;
    for (QPushButton* chip : chipRow->findChildren<QPushButton*>()) {
        if (chip->property("nelvoRole").toString() != QStringLiteral("chip") || !chip->isVisible())
            continue;
        ++chips;
        // The tested rectangle is one pixel wide and as high as the chip. A chip may therefore run
        // past the right end of the scrolling row, but its top, bottom and left edge must lie
        // inside: in a row 40 high, a chip 32 high at y 4 fits, and one 40 high at y 4 does not.
        const QRect inRow(chip->mapTo(chipRow, QPoint(0, 0)), chip->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), chipRow->size())
                        .contains(QRect(inRow.left(), inRow.top(), 1, inRow.height())))
            << chip->text().toStdString();
    }
    // Without this count the loop would pass when no chip was found at all.
    EXPECT_GT(chips, 0);
}

TEST_F(ProductsPageTest, DeactivatingFromACardSendsItInactiveAndTheGridDropsIt) {
    add("p1", "Apple");
    add("p2", "Banana");
    open();
    // A row can exist before its card has been read, so the wait also asks for the card that the
    // menu entry acts on.
    ASSERT_EVENTUALLY(rows() == 2 && page->model()->cardAt(0));
    page->chooseCardMenuEntry(0, int(ProductMenuAction::toggleActive));
    ASSERT_EVENTUALLY(service.requestsTo("PUT", "/products/p1").size() == 1u);
    EXPECT_EQ(service.requestsTo("PUT", "/products/p1")[0].json()["is_active"], false);
    ASSERT_EVENTUALLY(rows() == 1);
    // Checked without a further wait: the active count must have gone from 2 to 1 by the time the
    // grid drops the row.
    EXPECT_EQ(page->metricText(1), QStringLiteral("1"));
}

// A search that keeps products already shown shows their cards at once; once a product was
// written, the next search shows its card as written, not the one held from before.
TEST_F(ProductsPageTest, ASearchShowsHeldCardsAtOnceUntilAProductIsWritten) {
    add("p1", "Apple juice");
    add("p2", "Apple cider");
    add("p3", "Banana");
    open();
    // Inactive products are included so that p1 stays in the list after it is deactivated below.
    page->showInactiveChip()->click();
    ASSERT_EVENTUALLY(rows() == 3 && page->model()->cardAt(0) && page->model()->cardAt(1));
    page->applySearchQuery(QStringLiteral("apple"), true);
    ASSERT_EVENTUALLY(rows() == 2);
    // There is no wait for the cards here: they must be present as soon as the list has shrunk to
    // two rows.
    ASSERT_NE(page->model()->cardAt(0), nullptr) << "held from the last list, not read again";
    ASSERT_NE(page->model()->cardAt(1), nullptr);

    // The list is not in the order the products were added: "Apple cider" (p2) comes before "Apple
    // juice" (p1), so the row is looked up by id. An id that is not listed would give the row
    // count, one past the last row.
    const auto rowOf = [this](const std::string& id) {
        const std::vector<std::string>& ids = page->model()->ids();
        return int(std::find(ids.begin(), ids.end(), id) - ids.begin());
    };
    page->chooseCardMenuEntry(rowOf("p1"), int(ProductMenuAction::toggleActive));
    ASSERT_EVENTUALLY(service.requestsTo("PUT", "/products/p1").size() == 1u);
    page->applySearchQuery(QStringLiteral("juice"), true);
    // "juice" matches p1 alone, so row 0 is the product just written. If the old card were reused,
    // isActive would stay true and the wait would time out.
    ASSERT_EVENTUALLY(rows() == 1 && page->model()->cardAt(0) && !page->model()->cardAt(0)->face.isActive);
}

// A search that lists the products shown already leaves the tiles as painted; one that changes
// the list paints them again.
TEST_F(ProductsPageTest, OnlyASearchThatChangesTheListRepaintsTheTiles) {
    add("p1", "Apple juice");
    add("p2", "Apple cider");
    add("p3", "Banana");
    open();
    ASSERT_EVENTUALLY(rows() == 3 && page->model()->cardAt(0) && page->model()->cardAt(2));
    // Lets the paints of the first load finish before recording starts; otherwise they would count
    // as repaints.
    QTest::qWait(50);
    QRegion painted;
    // Adds up the regions of the paint events the viewport receives. Returning false passes each
    // event on, so the grid still paints normally.
    struct Watch : QObject {
        QRegion* painted;
        explicit Watch(QRegion* into) : painted(into) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                *painted += static_cast<QPaintEvent*>(event)->region();
            }
            return false;
        }
    } watch(&painted);
    QWidget* viewport = page->grid()->viewport();
    viewport->installEventFilter(&watch);
    const QRect firstTile = page->grid()->visualRect(page->model()->index(0));
    // Were the tile outside the viewport, it would never be painted and the check for no repaint
    // would pass without proving anything.
    ASSERT_TRUE(viewport->rect().intersects(firstTile));

    // A single space is trimmed to an empty query, so the search runs but lists the same three
    // products.
    page->applySearchQuery(QStringLiteral(" "), true);
    QTest::qWait(50);
    EXPECT_FALSE(painted.intersects(firstTile)) << "the same three products";
    page->applySearchQuery(QStringLiteral("apple"), true);
    ASSERT_EVENTUALLY(rows() == 2 && painted.intersects(firstTile));
}

// A search that lists products the grid does not hold hands it their first page's cards with the
// ids: no tile of the new list is painted as loading.
TEST_F(ProductsPageTest, ANewListIsPaintedWithItsCardsFromTheFirstPaint) {
    add("p1", "Apple juice");
    add("p2", "Apple cider");
    add("p3", "Banana");
    open();
    // The grid is first narrowed to p1, without waiting for the full list, so that the later
    // search for "a" brings in products the grid does not hold.
    page->applySearchQuery(QStringLiteral("juice"), true);
    ASSERT_EVENTUALLY(rows() == 1 && page->model()->cardAt(0));
    PosCatalogueGridModel* model = page->model();
    PosProductGridView* grid = page->grid();
    int resets = 0;
    int rowsWithoutCards = 0;
    int paints = 0;
    // Both ends are included. With an empty model the last row is -1 and nothing is counted.
    const auto countRowsWithoutCards = [&](int first, int last) {
        for (int row = first; row <= last; ++row) {
            rowsWithoutCards += model->cardAt(row) ? 0 : 1;
        }
    };
    // Ties the connection to this block. Declared after the counters, it is destroyed before them,
    // so the lambda can't run with references to variables that are gone.
    QObject scope;
    QObject::connect(model, &QAbstractItemModel::modelReset, &scope, [&] {
        ++resets;
        // Counting inside the reset signal catches a model that announces its new ids first and
        // fills in their cards later, even if it does so before the next paint.
        countRowsWithoutCards(0, model->rowCount() - 1);
    });
    struct Watch : QObject {
        std::function<void()> painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted();
            }
            return false;
        }
    } watch;
    // Paints of the old list, before the reset, are ignored. The filter runs before the viewport
    // handles the event, so it sees the model as that paint will draw it. The function must be set
    // before the filter is installed, because calling an empty std::function throws.
    watch.painted = [&] {
        if (resets > 0) {
            ++paints;
            const auto [first, last] = grid->visibleRows();
            countRowsWithoutCards(first, last);
        }
    };
    grid->viewport()->installEventFilter(&watch);

    page->applySearchQuery(QStringLiteral("a"), true);
    // Exactly one reset is allowed: a second one, for instance to deliver the cards, would fail
    // the wait.
    ASSERT_EVENTUALLY(resets == 1 && paints > 0);
    // All three names contain an "a", and they are listed by name: Apple cider, Apple juice,
    // Banana.
    EXPECT_EQ(model->ids(), (std::vector<std::string>{"p2", "p1", "p3"}));
    EXPECT_EQ(rowsWithoutCards, 0) << "at the reset and in every paint after it";
}

TEST_F(ProductsPageTest, ADeleteAsksFirstAndAFailureShowsTheErrorBar) {
    add("p1", "Apple");
    open();
    ASSERT_EVENTUALLY(rows() == 1 && page->model()->cardAt(0));
    answerDelete = false;
    page->chooseCardMenuEntry(0, int(ProductMenuAction::remove));
    // Gives a request sent by mistake time to arrive before the check that there is none.
    QTest::qWait(100);
    EXPECT_TRUE(service.requestsTo("DELETE", "/products/p1").empty()) << "cancelled: nothing is sent";
    answerDelete = true;
    // The service refuses this delete with 422, so the product must stay in the grid while the
    // error is shown.
    service.script("DELETE", "/products/p1", test::FakeResponse::json(422, Json{{"message", "In use."}}));
    page->chooseCardMenuEntry(0, int(ProductMenuAction::remove));
    ASSERT_EVENTUALLY(page->window()->findChild<QWidget*>(QStringLiteral("snackBar")) != nullptr);
    EXPECT_TRUE(
        page->window()->findChild<QWidget*>(QStringLiteral("snackBar"))->property("errorTone").toBool());
    EXPECT_EQ(rows(), 1);
}

TEST_F(ProductsPageTest, EditPushesTheEditorWithTheProduct) {
    // The space in the id checks that it survives being written into the route's query and read
    // back.
    add("p 1", "Apple");
    // The router starts on the editor's route: begin elsewhere, or the wait below ends before the
    // product is read.
    router.go(QStringLiteral("/products"));
    open();
    ASSERT_EVENTUALLY(rows() == 1 && page->model()->cardAt(0));
    page->chooseCardMenuEntry(0, int(ProductMenuAction::edit));
    ASSERT_EVENTUALLY(location().startsWith(QStringLiteral("/products/editor")));
    EXPECT_EQ(router.current().queryParam(QStringLiteral("product_id")),
              std::optional<QString>(QStringLiteral("p 1")));
    // The pointer form of any_cast gives null for another type instead of throwing. The result
    // points into the router's current route, so it is read before any further navigation.
    const auto* args = std::any_cast<ProductEditorPageArgs>(&router.current().extra);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->storeId, "MAIN");
    ASSERT_TRUE(args->product);
    EXPECT_EQ(args->product->id, "p 1");
    EXPECT_EQ(args->productId, std::optional<std::string>("p 1"));
}

TEST_F(ProductsPageTest, ImportCatalogOpensTheImportPageForTheStore) {
    add("p1", "Apple");
    router.go(QStringLiteral("/products"));
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("grid"));
    QAbstractButton* import = page->header()->button(QStringLiteral("productsImport"));
    ASSERT_NE(import, nullptr);
    import->click();
    ASSERT_EVENTUALLY(location() == QStringLiteral("/products/catalog-import"));
    // The page offers the store's own tax profiles only when it is told the store and them.
    const auto* args = std::any_cast<CatalogImportPageArgs>(&router.current().extra);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->storeId, "MAIN");
}

TEST_F(ProductsPageTest, ACardOpensItsDetailsWithTheManagersActions) {
    add("p1", "Apple");
    open();
    ASSERT_EVENTUALLY(rows() == 1 && page->model()->cardAt(0));
    page->pressCard(0);
    ASSERT_EVENTUALLY(detailsOf == "p1");
    EXPECT_TRUE(detailsManaged);
    EXPECT_TRUE(detailActions.edit && detailActions.toggleActive && detailActions.remove);
    // Runs the callback the page supplied, which has to reach the openAnalytics hook with the id
    // of the pressed card.
    detailActions.analytics();
    EXPECT_EQ(analyticsOf, "p1");
    EXPECT_EQ(page->cardMenuEntries(0),
              (std::vector<int>{int(ProductMenuAction::edit), int(ProductMenuAction::analytics),
                                int(ProductMenuAction::toggleActive), int(ProductMenuAction::remove)}));
}

TEST_F(ProductsPageTest, ShortcutsAndTheTopBarRefresher) {
    open();
    ASSERT_NE(page->shortcutScope(), nullptr);
    const ShortcutScopeConfig& config = page->shortcutScope()->config();
    EXPECT_EQ(config.registrationId, "page.products");
    EXPECT_EQ(config.featuredActionIds,
              (std::vector<std::string>{"search.focus.page.products", "products.import", "products.new"}));
    EXPECT_TRUE(config.handlers.count("products.new"));
    ASSERT_TRUE(
        runViewRefresher(ViewRefreshTarget::products, ViewRefreshContext{container, page.get()}, page.get()));
    // This first wait proves that a refresh began; without it, the next one would also pass on a
    // page that never refreshed.
    ASSERT_EVENTUALLY(page->isRefreshing());
    ASSERT_EVENTUALLY(!page->isRefreshing());
}

TEST_F(ProductsPageTest, TheRouterBuildsThePage) {
    // The builder is looked up by class name, as text, so renaming the page or its registration
    // makes this null.
    const PageRegistry::Builder* build = PageRegistry::instance().find(QStringLiteral("ProductsPage"));
    ASSERT_NE(build, nullptr);
    router.go(QStringLiteral("/products"));
    std::unique_ptr<QWidget> shown((*build)(PageContext{router.current(), router, &container}));
    EXPECT_NE(dynamic_cast<ProductsPage*>(shown.get()), nullptr);
}

}  // namespace
}  // namespace nelvo
