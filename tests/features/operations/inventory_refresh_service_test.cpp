/*
 * Runs a whole stock refresh through the repository against a fake service and checks what ends up
 * in the database. bootstrapInventory() fetches the branch's stock pages, overlays catalogue
 * figures, spares products with unsent sales and then replaces the stored rows of that branch.
 * Tests prepare the service's rows, the catalogue, the outbox and the stored rows first, run the
 * refresh, and read the payloads back with stored(). The scratch tables are counted too, since
 * neither a failed nor a finished refresh may leave one behind.
 */
#include "core/errors/nelvo_api_exception.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sync/data/outbox_repository.h"

#include "fake_catalog.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

// The sign-in, the rows and the catalogue products all use this one store id; stored() reads only
// this store.
constexpr char kStore[] = "store-acme-main";

// The product name differs from the catalogue names used in the tests, so a row whose name changed
// is known to have been overlaid.
Json stockRow(std::string id, std::string productId, std::string branchId, double onHand) {
    return Json{{"id", std::move(id)},
                {"store_id", kStore},
                {"branch_id", std::move(branchId)},
                {"store_product_id", std::move(productId)},
                {"on_hand_quantity", onHand},
                {"available_quantity", onHand},
                {"status", "healthy"},
                {"product", {{"name", "From the service"}}}};
}

// The stock refresh of one store against the fake service on loopback, into a fresh database,
// signed in as the seeded owner.
class InventoryRefreshServiceTest : public test::SignedInStoreTest {
protected:
    InventoryRefreshServiceTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        // A fatal failure in the base SetUp() returns only from that function. Without this check
        // the lines below would go on to use a database or sign-in that may not have been set up.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        catalogue = std::make_shared<PosLocalDataSource>(database);
        local = std::make_shared<OperationsLocalDataSource>(database);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        // The callbacks reach the catalogue and the outbox through the fixture, so both are read
        // when the refresh asks, not when the repository is built. A test can therefore still add
        // products or sales after SetUp().
        sources.catalogueProducts = [this](std::vector<std::string> productIds) {
            return catalogue->readProductsByIds(std::move(productIds));
        };
        sources.pendingSaleProductIds = [this] { return outbox->pendingSaleProductIds(); };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
    }

    // Returns a reference into the fake service's data: rows pushed here are what the next refresh
    // fetches.
    Json& serviceStocks() { return test::fakeCatalog(service)["inventory_stocks"]; }

    // Every stored payload by row id.
    std::map<std::string, Json> stored() {
        // Flattens the payloads, which come grouped by product, into one map. Rows with the same
        // id would collapse into one entry, so the size of the map counts distinct ids.
        std::map<std::string, Json> byId;
        for (auto& [product, payloads] : runTask(local->stockPayloadsByProductId(kStore))) {
            for (const Json& payload : payloads) {
                byId[payload.value("id", "")] = payload;
            }
        }
        return byId;
    }

    // The scratch tables a refresh writes its pages into.
    std::int64_t scratchTables() {
        // An underscore is a wildcard in LIKE, so the ones in the table name are escaped to match
        // literally. The fallback of -1 keeps a query without a result from passing as a count of
        // 0.
        return runTask(database->read([](SqlConnection& connection) {
            return connection
                .queryValue<std::int64_t>(
                    "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'snapshot\\_staging\\_%' ESCAPE '\\'")
                .value_or(-1);
        }));
    }

    // Members are destroyed in reverse order, so the repository goes before the data sources its
    // callbacks use.
    std::shared_ptr<PosLocalDataSource> catalogue;
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
};

TEST_F(InventoryRefreshServiceTest, EveryPageOfTheBranchIsFetchedOverlaidAndReplacesOnlyThatBranch) {
    PosProduct milk{.id = "p0", .storeId = kStore, .name = "Milk"};
    milk.stockOnHand = 12;
    runTask(catalogue->replaceCatalog({}, {milk}, kStore));
    // Stored before the refresh: one b1 row the service no longer lists, which has to go, and one
    // b2 row, which a refresh of b1 must not touch.
    runTask(local->replaceInventoryStocks(
        {kStore, std::nullopt}, {stockRow("gone", "p9", "b1", 1), stockRow("other-branch", "p9", "b2", 2)}));
    // At 100 rows a page, 230 rows need three pages: 100, 100 and 30.
    for (int i = 0; i < 230; ++i) {
        serviceStocks().push_back(stockRow("s" + std::to_string(i), "p" + std::to_string(i), "b1", 5));
    }
    serviceStocks().push_back(stockRow("s-b2", "p0", "b2", 5));

    runTask(repository->bootstrapInventory("b1", kStore));

    const auto pages = service.requestsTo("GET", "/inventory/stocks");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].query.queryItemValue("branch_id"), "b1");
    EXPECT_EQ(pages[0].query.queryItemValue("per_page"), "100");
    EXPECT_EQ(pages[2].query.queryItemValue("page"), "3");
    const auto rows = stored();
    // The 230 fetched rows of b1 plus the stored b2 row. The service's own b2 row is not among
    // them, because only b1 was asked for.
    EXPECT_EQ(rows.size(), 231u);
    EXPECT_FALSE(rows.contains("gone"));
    EXPECT_TRUE(rows.contains("other-branch"));
    EXPECT_FALSE(rows.contains("s-b2"));
    // Each row keeps the figure the service counted for it; the catalogue fills only a missing one.
    EXPECT_EQ(rows.at("s0")["on_hand_quantity"], 5.0);
    // The name comes from the catalogue while the quantity stays the service's 5 and not the
    // catalogue's 12.
    EXPECT_EQ(rows.at("s0")["product"]["name"], "Milk");
    EXPECT_EQ(rows.at("s1")["on_hand_quantity"], 5.0);
}

// The catalogue is read a stretch of rows at a time; rows well past the first stretch, and a product
// named by rows in two stretches, still get its figures.
TEST_F(InventoryRefreshServiceTest, RowsBeyondTheFirstStretchGetTheCataloguesFiguresToo) {
    std::vector<PosProduct> products;
    for (int i = 0; i < 1500; ++i) {
        PosProduct product{
            .id = "p" + std::to_string(i), .storeId = kStore, .name = "Item " + std::to_string(i)};
        // The rows carry no reorder level of their own, so a 7 in a stored row can only come from
        // this threshold.
        product.stockThresholdLow = 7;
        products.push_back(std::move(product));
    }
    runTask(catalogue->replaceCatalog({}, std::move(products), kStore));
    for (int i = 0; i < 1500; ++i) {
        serviceStocks().push_back(stockRow("s" + std::to_string(i), "p" + std::to_string(i), "b1", 5));
    }
    // The last of 1501 rows names p3 again, far from the row that named it first, so the product
    // has to be looked up for both places.
    serviceStocks().push_back(stockRow("s-again", "p3", "b1", 9));

    runTask(repository->bootstrapInventory("b1", kStore));

    const auto rows = stored();
    ASSERT_EQ(rows.size(), 1501u);
    // The first and last numbered rows and the pair on either side of row 1000. Dropping the
    // leading letter gives the product's number: s999 must be named Item 999.
    for (const char* id : {"s0", "s999", "s1000", "s1499"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rows.at(id)["product"]["name"], "Item " + std::string(id).substr(1));
        EXPECT_EQ(rows.at(id)["reorder_level"], 7.0);
    }
    EXPECT_EQ(rows.at("s-again")["product"]["name"], "Item 3");
}

TEST_F(InventoryRefreshServiceTest, AProductWithAnUnsentSaleKeepsItsStoredRow) {
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, {stockRow("s1", "p1", "b1", 1)}));
    // The product id inside the sale's lines is what marks p1 as having an unsent sale.
    runTask(outbox->enqueue(OutboxRepository::NewSale{
        .clientReference = "sale-1",
        .payload = Json{{"lines", Json::array({Json{{"store_product_id", "p1"}}})}}}));
    serviceStocks().push_back(stockRow("s1", "p1", "b1", 50));
    serviceStocks().push_back(stockRow("s2", "p2", "b1", 60));

    runTask(repository->bootstrapInventory("b1", kStore));

    const auto rows = stored();
    // p1 keeps its stored 1 against the service's 50, while p2, with no sale waiting, takes the
    // 60.
    EXPECT_EQ(rows.at("s1")["on_hand_quantity"], 1.0);
    EXPECT_EQ(rows.at("s2")["on_hand_quantity"], 60.0);
}

TEST_F(InventoryRefreshServiceTest, AFailedPageOrRepeatedIdsLoseNothing) {
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, {stockRow("old", "p1", "b1", 1)}));
    // The first page answers and announces a second, which fails. By then the refresh has rows in
    // hand, so this covers giving up halfway.
    service.route("GET", "/inventory/stocks", [](const test::FakeRequest& r, test::FakeService&) {
        if (r.query.queryItemValue("page") == "2") {
            return FakeResponse::json(422, Json{{"message", "No such page."}});
        }
        return FakeResponse::ok(Json{{"data", Json::array({stockRow("s1", "p1", "b1", 3)})},
                                     {"meta", {{"current_page", 1}, {"last_page", 2}}}});
    });
    EXPECT_THROW(runTask(repository->bootstrapInventory("b1", kStore)), NelvoApiException);
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().at("old")["on_hand_quantity"], 1.0) << "the first page was not put in place";
    EXPECT_EQ(scratchTables(), 0);

    // This route takes over from the one above. It sends no paging data, so its one page is the
    // whole answer, and that page holds s1 twice; the later row, with 4, has to win.
    service.route("GET", "/inventory/stocks", [](const test::FakeRequest&, test::FakeService&) {
        return FakeResponse::ok(
            Json{{"data", Json::array({stockRow("s1", "p1", "b1", 3), stockRow("s1", "p1", "b1", 4)})}});
    });
    runTask(repository->bootstrapInventory("b1", kStore));
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at("s1")["on_hand_quantity"], 4.0);
    EXPECT_EQ(scratchTables(), 0);
}

// The pages are written as they arrive, so a sale made at the till while they come in must still
// keep its product's stored figure, as a sale made before the refresh does.
TEST_F(InventoryRefreshServiceTest, ASaleMadeWhileThePagesArriveKeepsItsProductsStoredRow) {
    runTask(local->replaceInventoryStocks({kStore, std::nullopt},
                                          {stockRow("s1", "p1", "b1", 1), stockRow("s9", "p9", "b1", 2)}));
    // 150 rows make two pages, and p1 and p9 are both on the first, so their rows have arrived
    // before the refresh has seen the last page.
    for (int i = 1; i <= 150; ++i) {
        serviceStocks().push_back(stockRow("s" + std::to_string(i), "p" + std::to_string(i), "b1", 50));
    }
    // The callback below counts through a reference to this local, so the refresh has to run
    // inside this test body.
    int asked = 0;
    OperationsRefreshSources sources;
    sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
    sources.catalogueProducts = [this](std::vector<std::string> productIds) {
        return catalogue->readProductsByIds(std::move(productIds));
    };
    // Nothing is pending as the refresh starts; p1 and p9 are sold before it ends.
    sources.pendingSaleProductIds = [&asked]() -> QCoro::Task<std::set<std::string>> {
        // The first call answers with no products and later calls with two, so the test passes
        // only if the refresh asks again after its start.
        co_return ++asked == 1 ? std::set<std::string>{} : std::set<std::string>{"p1", "p9"};
    };
    repository = std::make_shared<OperationsRepository>(local, std::move(sources));

    runTask(repository->bootstrapInventory("b1", kStore));

    const auto rows = stored();
    // The stored s1 and s9 replace the fetched ones of the same id and are not added beside them,
    // so the count stays at 150.
    EXPECT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows.at("s1")["on_hand_quantity"], 1.0);
    EXPECT_EQ(rows.at("s9")["on_hand_quantity"], 2.0);
    EXPECT_EQ(rows.at("s2")["on_hand_quantity"], 50.0);
    EXPECT_EQ(rows.at("s150")["on_hand_quantity"], 50.0);
}

}  // namespace
}  // namespace nelvo
