/*
 * Tests the controller behind the catalogue import: loading, filtering, selecting a product and
 * importing it into a store. make() starts a load and returns before it ends, so tests wait for
 * loading() to turn false before they act. Several tests delay chosen answers in the fake service
 * to make them arrive out of order, then check that the newest request decides the list and the
 * selection. Imports are judged by the recorded posts, the controller's signals and the
 * invalidations counter.
 */
#include "features/catalog/presentation/catalog_import_controller.h"

#include "catalog_import_fixture.h"
#include "design_system/controls/text_controller.h"
#include "features/catalog/domain/models/catalog_category_depth.h"

#include <QSignalSpy>
#include <QUrlQuery>

namespace nelvo {
namespace {

class CatalogImportControllerTest : public test::CatalogImportTest {
protected:
    std::unique_ptr<CatalogImportController> make(CatalogImportController::Options options = {
                                                      .storeId = "MAIN"}) {
        CatalogImportPorts ports = catalogImportPorts(&container);
        // Replaces the port called after an import with a counter, so tests can tell whether an
        // import was announced.
        ports.imported = [this] { ++invalidations; };
        auto made = std::make_unique<CatalogImportController>(std::move(ports), std::move(options));
        made->load();
        return made;
    }
    // Gives an empty string when nothing is selected, so comparisons fail plainly instead of
    // reading an empty selection.
    static std::string selectedId(const CatalogImportController& c) {
        return c.selected() ? c.selected()->id : std::string();
    }
    static std::vector<std::string> ids(const CatalogImportController& c) {
        std::vector<std::string> out;
        for (const CatalogProductSnapshot& p : c.products()) {
            out.push_back(p.id);
        }
        return out;
    }

    int invalidations = 0;
};

TEST_F(CatalogImportControllerTest, TheFirstProductIsSelectedAndSeeded) {
    auto c = make();
    EXPECT_TRUE(c->loading());
    EXPECT_FALSE(c->canImport());
    ASSERT_EVENTUALLY(!c->loading());
    EXPECT_EQ(ids(*c), (std::vector<std::string>{"c-1", "c-2", "c-3"}));
    EXPECT_EQ(selectedId(*c), "c-1");
    // The override fields start from the product with two decimals: 8 becomes "8.00" and 3.456 is
    // rounded to "3.46".
    EXPECT_EQ(c->priceOverride()->text(), QStringLiteral("8.00"));
    EXPECT_EQ(c->costOverride()->text(), QStringLiteral("3.46"));
    // The tree is flattened parent first: Food, its child Bakery indented by two spaces, then
    // Drinks.
    ASSERT_EQ(c->flatCategories().size(), 3u);
    EXPECT_EQ(c->flatCategories()[1].label, "  Bakery");
    EXPECT_TRUE(c->canImport());
}

// The page's Refresh reads no filter: the unfiltered first page comes back while the filters stay
// as they are shown.
TEST_F(CatalogImportControllerTest, RefreshAfterFilteringShowsTheUnfilteredPageAndKeepsTheFilters) {
    auto c = make();
    ASSERT_EVENTUALLY(!c->loading());
    // Text made only of spaces is not a search, so the request below carries the status but no
    // search term.
    c->query()->setText(QStringLiteral("  "));
    c->setStatusFilter("draft");
    EXPECT_EQ(browses().size(), 1u) << "choosing a status does not load";
    c->applyFilters();
    ASSERT_EVENTUALLY(!c->loading());
    EXPECT_EQ(browses().back().query.query(), QStringLiteral("status=draft&per_page=48"));
    EXPECT_EQ(ids(*c), std::vector<std::string>{"c-3"});
    // c-1 is no longer in the filtered list, so the selection moves to the first product that is.
    EXPECT_EQ(selectedId(*c), "c-3");

    c->load();
    ASSERT_EVENTUALLY(!c->loading());
    EXPECT_EQ(browses().back().query.query(), QStringLiteral("per_page=48"));
    EXPECT_EQ(ids(*c).size(), 3u);
    EXPECT_EQ(c->statusFilter(), "draft");
}

TEST_F(CatalogImportControllerTest, TheSheetsFullLoadKeepsItsSearchAndABarcodeWinsOverTheName) {
    auto c = make({.storeId = "MAIN",
                   .fullLoadKeepsSearch = true,
                   .initialBarcode = " 5449 ",
                   .initialSearch = "Cola"});
    // The barcode takes the place of the name search, so "Cola" is not even put in the search
    // field. The barcode itself is sent trimmed, as 5449.
    EXPECT_EQ(c->query()->text(), QString());
    ASSERT_EVENTUALLY(!c->loading());
    EXPECT_EQ(browses().back().query.query(), QStringLiteral("barcode=5449&per_page=48"));
    EXPECT_EQ(ids(*c), std::vector<std::string>{"c-1"});
}

// Only the newest list answer is applied, and the list counts as loading until that one is in.
TEST_F(CatalogImportControllerTest, ASlowEarlierListNeverReplacesANewerOne) {
    auto c = make();
    ASSERT_EVENTUALLY(!c->loading());
    test::delayGlobalBrowse(service, "Bread", 200);
    test::delayGlobalBrowse(service, "Tea", 600);
    c->query()->setText(QStringLiteral("Bread"));
    c->applyFilters();
    c->query()->setText(QStringLiteral("Tea"));
    c->applyFilters();
    ASSERT_EVENTUALLY(browses().size() == 3u);
    // Falls between the two delays: the Bread answer, due after 200 ms, has come in, and the Tea
    // answer, due after 600 ms, has not.
    QTest::qWait(400);
    EXPECT_TRUE(c->loading()) << "the newer load still runs";
    EXPECT_EQ(ids(*c).size(), 3u) << "the older answer was dropped";
    ASSERT_EVENTUALLY(!c->loading());
    EXPECT_EQ(ids(*c), std::vector<std::string>{"c-3"});
    EXPECT_EQ(selectedId(*c), "c-3");
}

// With the first of two taps answered last, the second stays selected and is what is imported;
// while a tap is still fetched nothing can be imported.
TEST_F(CatalogImportControllerTest, TheLastTapWinsAndIsTheProductImported) {
    auto c = make();
    ASSERT_EVENTUALLY(!c->loading());
    test::delayGlobalProduct(service, "c-3", 500);
    c->selectProduct("c-3");
    c->selectProduct("c-2");
    EXPECT_TRUE(c->selecting());
    EXPECT_FALSE(c->canImport());
    // Called while the tap is still being fetched, so it has to do nothing. The empty list of c-1
    // imports below proves it.
    c->importSelected();
    ASSERT_EVENTUALLY(selectedId(*c) == "c-2");
    EXPECT_FALSE(c->selecting());
    EXPECT_EQ(c->nameOverride()->text(), QStringLiteral("Bread"));
    // Waits past the 500 ms delay of c-3, so the late answer has had its chance to overwrite the
    // selection.
    QTest::qWait(600);
    EXPECT_EQ(selectedId(*c), "c-2") << "the slow first answer came in last and changed nothing";
    EXPECT_EQ(c->nameOverride()->text(), QStringLiteral("Bread"));
    EXPECT_TRUE(importsOf("c-1").empty());

    // The spy has to exist before the import starts, because it records only signals sent after it
    // was made.
    QSignalSpy succeeded(c.get(), &CatalogImportController::importSucceeded);
    c->importSelected();
    EXPECT_TRUE(c->importing());
    ASSERT_EVENTUALLY(succeeded.count() == 1);
    EXPECT_TRUE(importsOf("c-3").empty());
    const auto posted = importsOf("c-2");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].json()["store_id"], "MAIN");
    // The price field was not edited, so the import carries no price override.
    EXPECT_EQ(posted[0].json()["price_override"], Json());
    EXPECT_EQ(invalidations, 1);
}

TEST_F(CatalogImportControllerTest, AFailedImportKeepsEveryTypedValue) {
    auto c = make();
    ASSERT_EVENTUALLY(!c->loading());
    c->nameOverride()->setText(QStringLiteral("House cola"));
    c->additionalBarcodes()->setText(QStringLiteral("X1, X2"));
    c->setSellable(false);
    service.script("POST", "/catalog/products/:id/import-to-store",
                   test::FakeResponse::json(500, Json{{"message", "boom"}}));
    QSignalSpy failed(c.get(), &CatalogImportController::importFailed);
    c->importSelected();
    ASSERT_EVENTUALLY(failed.count() == 1);
    EXPECT_FALSE(c->importing());
    EXPECT_TRUE(c->canImport());
    EXPECT_EQ(c->nameOverride()->text(), QStringLiteral("House cola"));
    EXPECT_EQ(c->additionalBarcodes()->text(), QStringLiteral("X1, X2"));
    EXPECT_FALSE(c->sellable());
    // A failed import must not announce a change, so the port's counter stays at zero.
    EXPECT_EQ(invalidations, 0);
    const auto posted = importsOf("c-1");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].json()["name_override"], "House cola");
    EXPECT_EQ(posted[0].json()["is_sellable"], false);
    // The typed text "X1, X2" is split at the comma and sent as two barcodes.
    EXPECT_EQ(posted[0].json()["barcodes"].size(), 2u);
}

TEST_F(CatalogImportControllerTest, WithoutAStoreNothingCanBeImported) {
    auto c = make({});
    ASSERT_EVENTUALLY(!c->loading());
    // A product is selected, so the missing store is the only thing left that can block the
    // import.
    ASSERT_TRUE(c->selected());
    EXPECT_FALSE(c->canImport());
    c->importSelected();
    // Gives a request sent by mistake time to reach the service before the check that there is
    // none.
    QTest::qWait(50);
    EXPECT_TRUE(importsOf("c-1").empty());
}

TEST_F(CatalogImportControllerTest, AFailedLoadKeepsThePreviousListAndSelection) {
    auto c = make();
    ASSERT_EVENTUALLY(!c->loading());
    // A refusal, which no retry turns into a success.
    service.script("GET", "/catalog/categories",
                   test::FakeResponse::json(403, Json{{"message", "Forbidden."}}));
    c->load();
    ASSERT_EVENTUALLY(!c->loading());
    EXPECT_TRUE(c->loadError());
    // Only the categories request fails, yet nothing of the new load is applied: list and
    // selection stay as they were and can still be imported.
    EXPECT_EQ(ids(*c).size(), 3u);
    EXPECT_EQ(selectedId(*c), "c-1");
    EXPECT_TRUE(c->canImport());
}

TEST_F(CatalogImportControllerTest, AFortyLevelCategoryTreeLoads) {
    test::fakeGlobalCatalog(service)["categories"] = Json::array({test::globalCategoryChain(40)});
    auto c = make();
    ASSERT_EVENTUALLY(!c->loading());
    EXPECT_FALSE(c->loadError());
    // The forty levels are cut at the depth limit without an error. The deepest one kept is
    // indented by two spaces for each level above it.
    ASSERT_EQ(c->flatCategories().size(), kCatalogCategoryMaxDepth);
    EXPECT_EQ(c->flatCategories().back().label,
              std::string(2 * (kCatalogCategoryMaxDepth - 1), ' ') + "Level 32");
}

}  // namespace
}  // namespace nelvo
