/*
 * Runs the repository's sync step against a fake service and checks the local database, the
 * requests sent and the log. With deltaFirst a step pulls changes through POST /sync/pull from the
 * last cursor; a failed pull, or a step without deltaFirst, leads to the full lists under GET. A
 * step also sends waiting sales, so the test that pulls around an unsent sale calls
 * syncCatalogDelta alone. The heavy pass tests add a sign-in and a clock they can move, which
 * together with the store decide between a delta and a whole download.
 */
#include "core/logging/nelvo_logger.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/products/data/catalogue_refresh_mark.h"
#include "features/sale/data/pos_sync_steps.h"

#include "local_stores.h"
#include "pos_sync_fixture.h"

namespace nelvo {
namespace {

using test::FakeResponse;

// The barcode is "600" plus the id, so "p1" scans as "600p1". Products share one updated_at unless
// a caller passes another, so their cursors then differ by id alone.
Json serviceProduct(const std::string& id, double stock, const char* updatedAt = "2025-12-01T10:00:00.000Z") {
    return Json{
        {"id", id},  {"store_id", "MAIN"},     {"name", "Tea " + id},           {"price", 12.5},
        {"cost", 8}, {"stock_on_hand", stock}, {"primary_barcode", "600" + id}, {"updated_at", updatedAt}};
}

// Event, logger and store must all match, so the same event logged for another store does not
// count. An entry without storeId reads as empty text and is passed over.
bool logged(std::string_view event) {
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        if (entry.event == event && entry.loggerName == "PosRepository" &&
            entry.data.value("storeId", "") == "MAIN") {
            return true;
        }
    }
    return false;
}

class PosSyncStepTest : public test::PosSyncTest {
protected:
    // The log is cleared after the base setup, so logged() cannot answer from an earlier test or
    // from the setup itself.
    void SetUp() override {
        PosSyncTest::SetUp();
        log_buffer::clearForTests();
    }

    // Returns how many parts of the step failed in the end: 0 when all came through, 1 below when
    // the customer list is refused.
    std::int64_t step(bool deltaFirst) {
        return test::runTask(repository->syncImplementedModules(deltaFirst, session));
    }
    std::optional<PosProduct> product(const std::string& id) { return test::runTask(local->readProduct(id)); }
    // The products come as a single page, since last_page equals current_page, and the categories
    // as an empty list. Customers are not scripted here; each caller scripts its own answer for
    // them.
    void scriptFullRefresh(const Json& products) {
        service.script(
            "GET", "/products",
            FakeResponse::ok(Json{{"data", products}, {"meta", {{"current_page", 1}, {"last_page", 1}}}}));
        service.script("GET", "/product-categories", FakeResponse::ok(Json{{"data", Json::array()}}));
    }
    // Replaces the whole list the fake service offers for this resource, so a second call does not
    // add to the first.
    void pullable(const char* resource, Json records) {
        service.state()["sync"]["records"][resource] = std::move(records);
    }
};

TEST_F(PosSyncStepTest, ADeltaAppliesTheChangesAndTheNextOneStartsWhereItEnded) {
    pullable("products", Json::array({serviceProduct("p1", 4)}));
    pullable("customers", Json::array({{{"id", "c1"},
                                        {"store_id", "MAIN"},
                                        {"name", "Ama"},
                                        {"customer_code", "C1"},
                                        {"updated_at", "2025-12-01T09:00:00.000Z"}}}));
    pullable("categories", Json::array({{{"id", "k1"},
                                         {"store_id", "MAIN"},
                                         {"name", "Drinks"},
                                         {"updated_at", "2025-12-01T08:00:00.000Z"}}}));

    EXPECT_EQ(step(true), 0);

    ASSERT_TRUE(product("p1"));
    EXPECT_EQ(product("p1")->stockOnHand, 4);
    EXPECT_EQ(
        test::runTask(nelvo::test::localStoresBeside(local).customers->readCustomers(true, "MAIN")).size(),
        1u);
    EXPECT_EQ(test::runTask(local->readCategories("MAIN")).size(), 1u);
    // The full list was never asked for, so the product above can only have come through the pull.
    EXPECT_TRUE(service.requestsTo("GET", "/products").empty());
    // A pulled product must also reach the barcode index, or it would be listed but could not be
    // scanned.
    const auto resolved = test::runTask(
        nelvo::test::localStoresBeside(local).barcodes->resolveBarcode("600p1", "CITY", "MAIN"));
    EXPECT_TRUE(resolved.isResolved());

    step(true);
    const auto pulls = service.requestsTo("POST", "/sync/pull");
    ASSERT_EQ(pulls.size(), 2u);
    // Without an earlier pull there is no position to send, and the key is left out altogether.
    EXPECT_FALSE(pulls[0].json().contains("cursor_ids"));
    const Json second = pulls[1].json();
    EXPECT_EQ(second["resources"], Json::array({"products", "customers", "categories"}));
    // Each resource keeps its own position, made of the updated_at and the id of the last record
    // it applied: for products 10:00 and "p1".
    EXPECT_EQ(second["cursors"]["products"], "2025-12-01T10:00:00.000Z");
    EXPECT_EQ(second["cursor_ids"]["products"], "p1");
    EXPECT_EQ(second["cursor_ids"]["customers"], "c1");
    EXPECT_EQ(second["cursor_ids"]["categories"], "k1");
    EXPECT_EQ(second["branch_id"], "CITY");
}

TEST_F(PosSyncStepTest, AFailedDeltaIsLoggedAndTheFullRefreshTakesOver) {
    completeSale("s1");
    service.script("POST", "/sync/pull", FakeResponse::json(500, Json{{"message", "Down."}}));
    scriptFullRefresh(Json::array({serviceProduct("p9", 2)}));
    service.script("GET", "/customers", FakeResponse::json(422, Json{{"message", "No."}}));

    // The failed delta adds nothing to the count, because the full product list then succeeds; the
    // 1 is the customer list answered 422.
    EXPECT_EQ(step(true), 1);

    EXPECT_TRUE(logged("catalog_delta_failed"));
    EXPECT_TRUE(logged("customer_bootstrap_failed"));
    ASSERT_TRUE(product("p9"));
    // Neither failure holds back the sale, which is sent in the same step.
    EXPECT_EQ(saleRowOf("s1").syncStatus, "synced");
}

TEST_F(PosSyncStepTest, OtherPassesRefreshInFullAndAStorelessSessionTouchesNothing) {
    scriptFullRefresh(Json::array({serviceProduct("p2", 1)}));
    service.script("GET", "/customers", FakeResponse::ok(Json{{"data", Json::array()}}));
    EXPECT_EQ(step(false), 0);
    EXPECT_TRUE(service.requestsTo("POST", "/sync/pull").empty());
    EXPECT_TRUE(product("p2"));

    // Forgets the first step's requests, so the empty list below speaks for the storeless step
    // alone.
    service.clearRequests();
    completeSale("kept");
    session.store->id = "";
    EXPECT_EQ(step(true), 0);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(outboxRowOf("kept").status, "pending");
}

TEST_F(PosSyncStepTest, APulledProductWithAnUnsentSaleKeepsTheStockThatSaleTook) {
    test::runTask(local->upsertProduct(PosProduct::fromApi(serviceProduct("p-a", 3))));
    // Newer here than at the service, yet without a waiting sale the service's stock wins.
    PosProduct unsold = PosProduct::fromApi(serviceProduct("b", 1));
    // One hour ahead, in microseconds.
    unsold.lastSyncedAt = DateTime::now().addMicroseconds(3'600'000'000LL);
    test::runTask(local->upsertProduct(unsold));
    completeSale("a");  // its line sells product "p-a"
    pullable("products", Json::array({serviceProduct("p-a", 10), serviceProduct("b", 7)}));

    // Called directly because a whole step would also send the sale, and then nothing would
    // protect the local stock of 3 from the service's 10.
    EXPECT_TRUE(test::runTask(repository->syncCatalogDelta(session, "MAIN")));

    EXPECT_EQ(product("p-a")->stockOnHand, 3);
    EXPECT_EQ(product("b")->stockOnHand, 7);
}

TEST_F(PosSyncStepTest, ProductsSeenWithoutTheirCostComeAgainWholeOnceTheCostMayBeSeen) {
    Json hidden = serviceProduct("p1", 1);
    hidden.erase("cost");
    pullable("products", Json::array({hidden}));
    pullable("customers", Json::array({{{"id", "c1"},
                                        {"store_id", "MAIN"},
                                        {"name", "Ama"},
                                        {"updated_at", "2025-12-01T09:00:00.000Z"}}}));
    // A copy, so the fixture's own session keeps its permissions for the second pull.
    AppSession cashier = session;
    cashier.user.permissionCodes = {};
    EXPECT_TRUE(test::runTask(repository->syncCatalogDelta(cashier, "MAIN")));
    EXPECT_TRUE(test::runTask(local->catalogCostUnseen()));

    EXPECT_TRUE(test::runTask(repository->syncCatalogDelta(session, "MAIN")));
    const Json body = service.requestsTo("POST", "/sync/pull").back().json();
    // Only the products lose their position and are pulled from the start; the customers go on
    // after "c1". Had the product cursor been kept, an unchanged product would not come again and
    // its cost would stay missing.
    EXPECT_FALSE(body["cursors"].contains("products"));
    EXPECT_FALSE(body["cursor_ids"].contains("products"));
    EXPECT_EQ(body["cursor_ids"]["customers"], "c1");
    EXPECT_FALSE(test::runTask(local->catalogCostUnseen()));
}

// Every sale on any till changes the live token, and each change starts a heavy pass: while the
// stored catalogue is a whole download of this sign-in younger than the heavy interval, such a pass
// pulls the delta instead of downloading the catalogue again.
class PosSyncHeavyPassTest : public PosSyncStepTest {
protected:
    void SetUp() override {
        PosSyncStepTest::SetUp();
        useLiveSession();
        test::seedFakeCatalog(service, "MAIN", 3);
    }
    // The step object is new for each pass, so what it knows of an earlier download must come from
    // stored state. The interval is read through the callback, which lets a test change it
    // beforehand.
    void heavyPass() {
        PosSalesSyncStep sales(repository, [this] { return interval; });
        test::runTask(sales.syncImplementedModules(session, false));
    }
    bool current() {
        return test::runTask(catalogueIsCurrent(CatalogueFreshnessQuestion{.database = db,
                                                                           .owner = local.get(),
                                                                           .storeId = "MAIN",
                                                                           .session = session,
                                                                           .now = now(),
                                                                           .interval = interval}));
    }
    // Three seeded products fit on one page, so this also counts whole downloads.
    std::size_t productPages() { return service.requestsTo("GET", "/products").size(); }
    std::size_t pulls() { return service.requestsTo("POST", "/sync/pull").size(); }

    std::chrono::minutes interval{30};
};

TEST_F(PosSyncHeavyPassTest, DownloadsTheWholeCatalogueOnlyWhenTheStoredOneIsNotCurrent) {
    heavyPass();  // the first pass of this sign-in: whole
    EXPECT_EQ(productPages(), 1u);
    EXPECT_EQ(pulls(), 0u);

    clock.advance(std::chrono::minutes(29));
    // At 29 of 30 minutes the stored catalogue still serves, so this pass pulls.
    heavyPass();
    EXPECT_EQ(productPages(), 1u);
    EXPECT_EQ(pulls(), 1u);

    // A delta that fails is made good by the whole download, as on any pass.
    service.script("POST", "/sync/pull", FakeResponse::json(500, Json{{"message", "Down."}}));
    // The scripted 500 serves this one pull. The download that follows starts the interval anew at
    // minute 29, so the next whole one is due at minute 59.
    heavyPass();
    EXPECT_EQ(productPages(), 2u);
    EXPECT_TRUE(logged("catalog_delta_failed"));

    clock.advance(std::chrono::minutes(30));  // the heavy interval since that download
    heavyPass();
    EXPECT_EQ(productPages(), 3u);
    EXPECT_EQ(pulls(), 2u);

    // A new sign-in on this till downloads whole again, however recent the stored catalogue.
    session.currentSession = SessionRecordSnapshot{.id = "session-2"};
    heavyPass();
    EXPECT_EQ(productPages(), 4u);
    // The new sign-in now has its own download, so this pass pulls again: the third pull after the
    // one at minute 29 and the failed one.
    heavyPass();
    EXPECT_EQ(productPages(), 4u);
    EXPECT_EQ(pulls(), 3u);

    // Another store's stored catalogue says nothing of this one.
    session.store->id = "OTHER";
    heavyPass();
    EXPECT_EQ(productPages(), 5u);
}

TEST_F(PosSyncHeavyPassTest, TheHeavyIntervalBoundsHowLongAWholeDownloadServes) {
    interval = std::chrono::minutes(5);
    EXPECT_FALSE(current());
    heavyPass();
    clock.advance(std::chrono::minutes(4));
    EXPECT_TRUE(current());
    // At exactly 5 minutes the download no longer serves: its age must be less than the interval.
    clock.advance(std::chrono::minutes(1));
    EXPECT_FALSE(current());
    // A clock set back before the download does not make it current for ever.
    clock.advance(-std::chrono::minutes(60));
    EXPECT_FALSE(current());
}

}  // namespace
}  // namespace nelvo
