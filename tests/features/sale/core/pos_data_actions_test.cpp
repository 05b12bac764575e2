/*
 * Tests the refresh actions behind the sale screens against a scripted local service. Most tests
 * build the actions by hand, with callbacks that count or record what was asked for, and with
 * waits that return at once. The last two read them from a state container, so the providers' own
 * wiring is exercised, real waits included. Scripted failures are used up one request at a time,
 * after which the service answers normally.
 */
#include "features/sale/presentation/controllers/pos_data_actions.h"

#include "core/network/http_client.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/operations/data/operations_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "pos_sync_fixture.h"

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

class PosDataActionsTest : public test::LivePosSyncTest {
protected:
    void SetUp() override {
        LivePosSyncTest::SetUp();
        // Without the client's own retries, so every scripted failure reaches the action.
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.maxRetries = 0;
        // Starts from the collaborators of the fixture's repository and exchanges the remote
        // source alone, so what is pulled lands in the same database the tests read.
        PosRepositoryCollaborators c = repository->collaborators();
        c.remote = std::make_shared<PosRemoteDataSource>(
            std::make_shared<NelvoApiClient>(HttpClient::create(options)), auth);
        pullingRepository = std::make_shared<PosRepository>(std::move(c));
        // Gives the catalogue one product, whose arrival in the database shows that a pull got
        // through.
        addRemoteProduct(test::serviceProduct("p-1", {{"name", "Tea"}}));
    }

    // The callbacks hold a pointer to the fixture, so the actions must not outlive the test. The
    // store id is captured by value, and passing nullopt stands for no active store.
    PosDataActions makeActions(std::optional<std::string> storeId = std::string("MAIN")) {
        PosDataActionsCollaborators c;
        c.activeStoreId = [storeId] { return storeId; };
        c.activeBranchId = [] { return std::optional<std::string>("CITY"); };
        c.repository = [this] { return pullingRepository; };
        c.pullInventory = [this](std::string, std::optional<std::string> branch) -> QCoro::Task<void> {
            inventoryBranches.push_back(branch);
            co_return;
        };
        c.synchronizeCart = [this]() -> QCoro::Task<void> {
            ++cartSyncs;
            co_return;
        };
        c.invalidateProductLists = [this] { ++productInvalidations; };
        c.invalidateCustomerLists = [this] { ++customerInvalidations; };
        // Records the length and returns at once: the delays can be checked without spending 600
        // and 1,200 ms on them.
        c.wait = [this](std::chrono::milliseconds wait) -> QCoro::Task<void> {
            waits.push_back(wait.count());
            co_return;
        };
        return PosDataActions(std::move(c));
    }

    // Counts since the last clearRequests, retries included.
    std::size_t catalogueRequests() const { return service.requestsTo("GET", "/products").size(); }

    std::shared_ptr<PosRepository> pullingRepository;
    std::vector<std::optional<std::string>> inventoryBranches;
    std::vector<std::int64_t> waits;
    int cartSyncs = 0;
    int productInvalidations = 0;
    int customerInvalidations = 0;
};

TEST_F(PosDataActionsTest, TransientFailuresAreTriedThreeTimesAndOthersOnce) {
    struct Case {
        const char* name;
        std::vector<int> failures;
        bool result;
        std::vector<std::int64_t> waits;
        std::size_t requests;
    };
    // With 503 twice, the first failure waits 600 ms, the second 1,200 ms, and the third request
    // is answered. With 429 three times, the third failure ends the refresh without another wait,
    // so there are three requests but two waits.
    const std::vector<Case> cases{
        {"503, 503, then an answer", {503, 503}, true, {600, 1200}, 3},
        {"404 ends at once", {404}, false, {}, 1},
        {"429 three times", {429, 429, 429}, false, {600, 1200}, 3},
        {"408, then an answer", {408}, true, {600}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one service and one set of counters, so requests, scripts and counts
        // start afresh for each.
        service.clearRequests();
        service.clearScripts();
        waits.clear();
        productInvalidations = 0;
        cartSyncs = 0;
        for (const int status : c.failures) {
            service.script("GET", "/products", FakeResponse::json(status, Json{{"message", "Busy."}}));
        }
        PosDataActions actions = makeActions();

        EXPECT_EQ(runTask(actions.refreshProducts()), c.result);
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(catalogueRequests(), c.requests);
        // The cart is synchronized after a successful pull only.
        EXPECT_EQ(cartSyncs, c.result ? 1 : 0);
        // The lists reload whether or not the pull worked.
        EXPECT_EQ(productInvalidations, 1);
        EXPECT_FALSE(actions.isRefreshingProducts());
    }
    EXPECT_TRUE(runTask(pullingRepository->product("p-1")));
    // Looks at the last pull, which belongs to the final case, a success; the list is not cleared
    // between cases.
    EXPECT_EQ(inventoryBranches.back(), "CITY");
}

TEST_F(PosDataActionsTest, ASecondRefreshWhileOneRunsReturnsFalseWithoutARequest) {
    // The answer is held back for 200 ms to keep the first refresh running while the second is
    // tried. One empty page is the whole catalogue, so a single request completes it.
    service.script("GET", "/products",
                   FakeResponse::ok(Json{{"data", Json::array()}, {"meta", {{"last_page", 1}}}}).after(200));
    PosDataActions actions = makeActions();
    // A QCoro task starts running when called, up to its first suspension, so the refresh is
    // already marked as running before anything awaits it.
    QCoro::Task<bool> first = actions.refreshProducts();
    ASSERT_TRUE(actions.isRefreshingProducts());

    EXPECT_FALSE(runTask(actions.refreshProducts()));
    // The refused call does not reload the lists either; that is left to the refresh still in
    // progress.
    EXPECT_EQ(productInvalidations, 0);

    // The first refresh is awaited to its end, both to see its result and because its coroutine
    // uses actions, a local of this test.
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(catalogueRequests(), 1u);
    EXPECT_EQ(productInvalidations, 1);
}

TEST_F(PosDataActionsTest, WithoutAStoreNothingRunsAndCustomersAreNotRetried) {
    PosDataActions storeless = makeActions(std::nullopt);
    EXPECT_FALSE(runTask(storeless.refreshProducts()));
    EXPECT_FALSE(runTask(storeless.refreshCustomers()));
    // Without a store both refreshes stop before the network, and the lists are not reloaded.
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(productInvalidations + customerInvalidations, 0);

    PosDataActions actions = makeActions();
    service.script("GET", "/customers", FakeResponse::json(503, Json::object()));
    EXPECT_FALSE(runTask(actions.refreshCustomers()));
    // A 503 would be tried again for products; for customers the first failure is final, though
    // their lists still reload.
    EXPECT_EQ(service.requestsTo("GET", "/customers").size(), 1u);
    EXPECT_EQ(customerInvalidations, 1);
    // Nothing is scripted now, so this one succeeds, which also shows that a failed refresh does
    // not block the next.
    EXPECT_TRUE(runTask(actions.refreshCustomers()));
}

// The screens' product refresh reaches the operations data through the state container: after
// the catalogue, the active branch's stock rows are pulled and stored.
TEST_F(PosDataActionsTest, TheProvidedActionsPullTheActiveBranchsInventoryAfterTheCatalogue) {
    // The stored rows take the stock of the catalogue pulled just before them.
    test::fakeCatalog(service)["products"][0]["stock_on_hand"] = 6;
    Json& stocks = test::fakeCatalog(service)["inventory_stocks"];
    // A second branch in the same store gives the pull something it must leave out.
    for (const char* branch : {"CITY", "AIRPORT"}) {
        stocks.push_back(Json{{"id", std::string("st-") + branch},
                              {"store_id", "MAIN"},
                              {"branch_id", branch},
                              {"store_product_id", "p-1"},
                              {"on_hand_quantity", 2},
                              {"available_quantity", 2}});
    }
    // The actions come from their provider here, so the overrides supply what it reaches through
    // the container: the ids, the repositories, the database and the client.
    ProviderContainer container;
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
    container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("CITY"));
    container.overrideWithValue(posRepositoryProvider, pullingRepository);
    container.overrideWithValue(appDatabaseProvider, db);
    container.overrideWithValue(nelvoApiClientProvider, client);
    container.overrideWithValue(authLocalDataSourceProvider, auth);
    container.overrideWithValue(outboxRepositoryProvider, outbox);
    container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
    container.overrideWithValue(activeCartStorageIdProvider, std::string("active-cart::one"));
    // Replaces the stream of stocks with one empty list.
    container.overrideWith(posInventoryBranchStocksProvider,
                           [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });

    EXPECT_TRUE(runTask(container.read(posDataActionsProvider)->refreshProducts()));

    std::vector<QString> order;
    for (const auto& r : service.requests()) {
        order.push_back(r.path);
    }
    const auto inventory = service.requestsTo("GET", "/inventory/stocks");
    ASSERT_EQ(inventory.size(), 1u);
    // The store and branch in the query are what limit the answer to the active branch.
    EXPECT_EQ(inventory[0].query.queryItemValue("store_id"), "MAIN");
    EXPECT_EQ(inventory[0].query.queryItemValue("branch_id"), "CITY");
    EXPECT_EQ(order.front(), "/products");
    // The stock activity (movements, suggestions) follows the stock rows.
    const auto stockRows = std::find(order.begin(), order.end(), QStringLiteral("/inventory/stocks"));
    ASSERT_NE(stockRows, order.end());
    const auto rows =
        runTask(db->read([&](SqlConnection& c) { return tables.inventorySnapshotEntries().select(c); }));
    // Stops the test if the count is wrong, since the first row is read next. The AIRPORT row must
    // not have been stored.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "st-CITY");
    // The branch row keeps the figure the service counted for it, not the catalogue's.
    EXPECT_DOUBLE_EQ(rows[0].onHandQuantity, 2);
}

// A refresh waiting to try again when its container goes (a sign-out, a rebuilt application) tries
// no more: nothing of the container, nor the actions it held, is reached afterwards.
TEST_F(PosDataActionsTest, ARefreshWaitingToRetryEndsWithItsContainer) {
    // Enough failures for all three attempts, so a refresh that went on would send requests that
    // the final count picks up.
    for (int i = 0; i < 3; ++i) {
        service.script("GET", "/products", FakeResponse::json(503, Json{{"message", "Busy."}}));
    }
    // Held by pointer so that it can be destroyed while the refresh is still under way.
    auto container = std::make_unique<ProviderContainer>();
    container->overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
    container->overrideWithValue(activeBranchIdProvider, std::optional<std::string>("CITY"));
    // The fixture owns the repository too, so it outlives the container and does not by itself
    // stop the refresh.
    container->overrideWithValue(posRepositoryProvider, pullingRepository);
    QCoro::Task<bool> refreshing = container->read(posDataActionsProvider)->refreshProducts();
    // Lets the first request reach the service before the container goes; destroyed any earlier,
    // there might be no retry to prevent.
    ASSERT_TRUE(test::waitUntil([&] { return catalogueRequests() == 1u; }, 5000));

    container.reset();
    // The task still finishes, and reports false, instead of leaving its caller waiting for ever.
    EXPECT_FALSE(runTask(std::move(refreshing)));
    // Past the first wait (600 ms) and the second (1,200 ms).
    test::waitUntil([] { return false; }, 2000);
    // The condition above never holds, so the full 2,000 ms pass with events still handled. That
    // is longer than both waits together, 1,800 ms, so a retry would have shown up by now.
    EXPECT_EQ(catalogueRequests(), 1u) << "the refresh went on after its container";
}

}  // namespace
}  // namespace nelvo
