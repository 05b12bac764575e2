/*
 * Runs the repository's global catalogue calls against a fake service: browsing with filters,
 * fetching one product, reading the category tree and importing a product into a store. SetUp
 * seeds the fake's data, and each test then compares the repository's answer with the request the
 * fake recorded. The import tests also read the local store, since a successful import must be
 * written there and a failed one must not.
 */
#include "features/sale/data/repositories/pos_repository.h"

#include "fake_global_catalog.h"
#include "local_stores.h"
#include "pos_sync_fixture.h"

#include <QUrlQuery>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

class GlobalCatalogueTest : public test::LivePosSyncTest {
protected:
    void SetUp() override {
        LivePosSyncTest::SetUp();
        // Bound by reference, so the assignments below fill the fake's own data; a copy would
        // leave the service without products.
        Json& catalogue = test::fakeGlobalCatalog(service);
        // The price comes as text and the cost as a number, and both forms must decode. The second
        // id holds a slash and a space, to test the escaping of the request path.
        catalogue["products"] = Json::array({{{"id", "c-1"},
                                              {"name", "Cola 500 ml"},
                                              {"sku", "COLA-500"},
                                              {"primary_barcode", "5449"},
                                              {"category_id", "drinks"},
                                              {"category", {{"name", "Drinks"}}},
                                              {"default_price", "1.20"},
                                              {"default_cost", 0.8},
                                              {"status", "active"}},
                                             {{"id", "a/b c"}, {"name", "Odd id"}, {"status", "draft"}}});
        catalogue["categories"] =
            Json::array({{{"id", "food"},
                          {"name", "Food"},
                          {"children", Json::array({{{"id", "dairy"}, {"name", "Dairy"}}})}},
                         {{"id", "drinks"}, {"name", "Drinks"}}});
    }

    // Needs at least one recorded request, since back() on an empty list is undefined.
    QUrlQuery lastQuery() const { return service.requests().back().query; }
};

TEST_F(GlobalCatalogueTest, BrowsingSendsOnlyTheFiltersThatAreSet) {
    struct Case {
        CatalogProductFilter filter;
        QString expectedQuery;
        std::vector<std::string> ids;
    };
    // Blank or empty filters are left out and the others are trimmed: " cola " is sent as
    // "q=cola". The whole query is compared as text, so the order of its parameters counts too.
    const std::vector<Case> cases{
        {{.query = "   "}, "per_page=48", {"c-1", "a/b c"}},
        {{.query = " cola "}, "q=cola&per_page=48", {"c-1"}},
        {{.barcode = "  5449 "}, "barcode=5449&per_page=48", {"c-1"}},
        {{.categoryId = "", .status = ""}, "per_page=48", {"c-1", "a/b c"}},
        {{.categoryId = "drinks", .status = "active"},
         "category_id=drinks&status=active&per_page=48",
         {"c-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedQuery.toStdString());
        const std::vector<CatalogProductSnapshot> found = runTask(repository->catalogProducts(c.filter));
        // Read right after the call, because a further request would take its place as the last
        // one.
        EXPECT_EQ(lastQuery().query(), c.expectedQuery);
        std::vector<std::string> ids;
        for (const CatalogProductSnapshot& p : found) {
            ids.push_back(p.id);
        }
        EXPECT_EQ(ids, c.ids);
    }
    const CatalogProductSnapshot cola = runTask(repository->catalogProducts({.query = "cola"})).at(0);
    EXPECT_EQ(cola.categoryName, "Drinks");
    // The text "1.20" becomes the decimal 1.2 here; only an imported product holds minor units.
    EXPECT_DOUBLE_EQ(cola.defaultPrice, 1.2);
}

TEST_F(GlobalCatalogueTest, OneProductAndTheCategoryTreeComeFromTheService) {
    const CatalogProductSnapshot odd = runTask(repository->catalogProduct("a/b c"));
    EXPECT_EQ(odd.name, "Odd id");
    // The id must stay one path segment, so its slash is sent as %2F and its space as %20. The raw
    // target is checked because a decoded path would look the same with an unescaped slash.
    EXPECT_TRUE(service.requests().back().rawTarget.endsWith("/catalog/products/a%2Fb%20c"))
        << service.requests().back().rawTarget.toStdString();
    // Reaching ADD_FAILURE means nothing was thrown. An exception of another type passes the
    // handler and fails the test as well.
    try {
        runTask(repository->catalogProduct("missing"));
        ADD_FAILURE() << "an unknown catalogue product was found";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.statusCode(), 404);
    }

    const std::vector<CatalogCategorySummary> tree = runTask(repository->catalogCategories());
    // "Dairy" stays nested under "Food", so the top level holds two categories, not three.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].name, "Food");
    ASSERT_EQ(tree[0].children.size(), 1u);
    EXPECT_EQ(tree[0].children[0].name, "Dairy");
}

TEST_F(GlobalCatalogueTest, AnImportStoresTheNewStoreProductLocally) {
    const CatalogImportDraft draft{.nameOverride = "House cola",
                                   .priceOverride = 1.5,
                                   .isActive = true,
                                   .isSellable = true,
                                   .barcodes = {"777"}};

    const PosProduct imported = runTask(repository->importCatalogProduct(draft, "c-1", "MAIN"));

    const auto sent = service.requestsTo("POST", "/catalog/products/c-1/import-to-store");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json(), draft.importBody("MAIN"));
    EXPECT_EQ(imported.name, "House cola");
    // The override of 1.5 becomes 150 minor units. The draft overrides no cost, so the catalogue's
    // 0.8 becomes 80.
    EXPECT_EQ(imported.priceMinor, 150);
    EXPECT_EQ(imported.costMinor, 80);
    EXPECT_EQ(imported.centralCatalogItemId, "c-1");
    // Read back from the local store, which proves that the import was written and not only
    // returned.
    const std::optional<PosProduct> stored = runTask(local->readProduct(imported.id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "House cola");
    // The store's own code scans at once.
    EXPECT_TRUE(
        runTask(nelvo::test::localStoresBeside(local).barcodes->resolveBarcode("777", std::nullopt, "MAIN"))
            .isResolved());
}

TEST_F(GlobalCatalogueTest, AFailedImportStoresNothing) {
    // Two ways to fail: a success status whose body holds no product, and a refusal with status
    // 422.
    const std::vector<FakeResponse> answers{FakeResponse::ok(Json{{"message", "Imported."}}),
                                            FakeResponse::json(422, Json{{"message", "Already imported."}})};
    for (const FakeResponse& answer : answers) {
        service.script("POST", "/catalog/products/:id/import-to-store", answer);
        // Any exception will do, as the two answers need not fail with the same type.
        EXPECT_ANY_THROW(runTask(repository->importCatalogProduct(CatalogImportDraft{}, "c-1", "MAIN")));
    }
    // Checked after both attempts, so a product left by either one would show.
    EXPECT_TRUE(runTask(local->readProducts(true, "MAIN")).empty());
}

}  // namespace
}  // namespace nelvo
