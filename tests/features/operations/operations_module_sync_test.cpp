/*
 * Runs whole sync passes of the operations repository against a fake service and checks the order
 * of requests, the stored stock and the saved cursor. A pass pulls inventory changes from the
 * stored cursor, writes them to the local rows and moves the cursor on; when the pull gives
 * nothing usable it reads the full stock list instead. Tests prepare the service's answers, clear
 * the recorded requests, run `syncImplementedModules`, and then look at both sides. Rows and
 * cursors live in the same database, so a second pass in one test continues from the first.
 */
#include "core/logging/nelvo_logger.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/sync/data/sync_remote_data_source.h"

#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <set>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::FakeService;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// On-hand and available quantity are equal, and rows share one default timestamp, so tests tell a
// cursor's position by its row id.
Json stockRow(const std::string& id, const std::string& productId, double onHand,
              const std::string& updatedAt = "2026-03-01T10:00:00.000Z") {
    return Json{{"id", id},
                {"store_id", kStore},
                {"branch_id", "b1"},
                {"store_product_id", productId},
                {"on_hand_quantity", onHand},
                {"available_quantity", onHand},
                {"status", "healthy"},
                {"updated_at", updatedAt},
                {"product", {{"name", "Rice"}}}};
}

// The operations module of a heavy pass against the fake service on loopback: the stock pull goes
// through the sync protocol's own client and cursor store.
class OperationsModuleSyncTest : public test::SignedInStoreTest {
protected:
    OperationsModuleSyncTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<OperationsLocalDataSource>(database);
        cursors = std::make_shared<SyncBookkeeping>(database);
        auto sync = std::make_shared<SyncRemoteDataSource>(signedIn.client, signedIn.auth);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        // The callbacks read the fixture's members at each call, so a test can change `pending`
        // between two passes without building the repository again.
        sources.pendingSaleProductIds = [this] { return pendingIds(); };
        // Captures the shared pointer by value, which keeps the sync client alive after SetUp
        // returns.
        sources.pull = [sync](SyncPullRequest request) { return sync->pull(std::move(request)); };
        sources.cursors = cursors;
        sources.inventoryChanged = [this] { return countHomeRefresh(); };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        session.store = WorkspaceContextSnapshot{.id = kStore, .name = "Acme Main Store"};
        session.branch = WorkspaceContextSnapshot{.id = "b1", .name = "Front"};
        service.clearRequests();
    }

    // Returns a reference into the fake service's state; assigning to it sets the inventory
    // records that a pull can deliver.
    Json& pulledInventory() { return service.state()["sync"]["records"]["inventory"]; }

    // The paths asked for, in order, each run of repeats (the pages of one list) once.
    std::vector<std::string> pathsAsked() const {
        // Just neighbouring repeats are merged: /suppliers, /suppliers, /transfers becomes two
        // entries, but a path asked for again after another one is listed twice.
        std::vector<std::string> paths;
        for (const FakeRequest& request : service.requests()) {
            std::string path = request.path.toStdString();
            if (paths.empty() || paths.back() != path) {
                paths.push_back(std::move(path));
            }
        }
        return paths;
    }

    // Gives -1 when the product has no row or the row has no quantity, so missing stock can't pass
    // for a stock of 0. With several rows for a product, the first one counts.
    double storedOnHand(const std::string& productId) {
        const auto rows = runTask(local->stockPayloadsByProductId(kStore));
        const auto found = rows.find(productId);
        return found == rows.end() ? -1 : found->second.at(0).value("on_hand_quantity", -1.0);
    }

    // Member coroutines: a lambda coroutine's capture of the fixture read stale state under GCC 12.
    QCoro::Task<void> countHomeRefresh() {
        ++homeRefreshes;
        co_return;
    }
    QCoro::Task<std::set<std::string>> pendingIds() {
        std::set<std::string> ids = pending;
        co_return ids;
    }

    std::set<std::string> pending;
    int homeRefreshes = 0;
    AppSession session;
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<SyncBookkeeping> cursors;
    std::shared_ptr<OperationsRepository> repository;
};

TEST_F(OperationsModuleSyncTest, ASessionWithoutAStoreCallsNothing) {
    AppSession storeless = session;
    // The session is copied first and loses just its store; its branch stays, which shows that a
    // branch alone starts no request.
    storeless.store.reset();
    runTask(repository->syncImplementedModules(storeless));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(OperationsModuleSyncTest, AHeavyPassRunsBranchesSuppliersDeltaActivityPurchasesAndTransfersInOrder) {
    pulledInventory() = Json::array({stockRow("s1", "p1", 8)});
    test::fakeOperations(service)["branches"].push_back(
        Json{{"id", "b1"}, {"store_id", kStore}, {"name", "Front"}});
    runTask(repository->syncImplementedModules(session));
    // The full stock list is absent from this sequence because the pull succeeded. Comparing the
    // whole vector pins the order as well as the set of paths.
    EXPECT_EQ(pathsAsked(),
              (std::vector<std::string>{"/branches", "/suppliers", "/sync/pull", "/inventory/movements",
                                        "/inventory/reorder-suggestions", "/purchase-orders",
                                        "/purchase-entries", "/purchase-returns", "/transfers"}));
    EXPECT_EQ(storedOnHand("p1"), 8);
    EXPECT_EQ(runTask(repository->branches(kStore)).size(), 2u) << "Front and the session's own branch";
    EXPECT_EQ(runTask(cursors->resourceCursorId("inventory")), "s1");
    // A pass must report changed inventory at least once; how many times it does so is left open.
    EXPECT_GE(homeRefreshes, 1);

    // The next pass starts from the stored cursor: nothing new is written again.
    service.clearRequests();
    runTask(repository->syncImplementedModules(session));
    const auto pulls = service.requestsTo("POST", "/sync/pull");
    ASSERT_EQ(pulls.size(), 1u);
    // The first pass stored s1 as its position, so the single pull of the second pass has to send
    // that id back.
    EXPECT_EQ(pulls[0].json()["cursor_ids"], (Json{{"inventory", "s1"}}));
}

TEST_F(OperationsModuleSyncTest, APullWithoutAnswerOrAFailedPullFallsBackToTheFullRefresh) {
    test::fakeCatalog(service)["inventory_stocks"] = Json::array({stockRow("s1", "p1", 3)});
    std::vector<std::string> lines;
    // The sink writes into the local `lines` by reference, so the previous sink has to be put back
    // before the test ends.
    const DeveloperLogSink previous =
        setDeveloperLogSink([&](const DeveloperLogRecord& record) { lines.push_back(record.line); });
    // Both answers lead to the full refresh, but they differ in the log: a reply without data is a
    // quiet fallback, while a server failure leaves a warning.
    struct Case {
        const char* name;
        FakeResponse answer;
        bool logged;
    };
    const Case cases[] = {
        {"no data", FakeResponse::ok(Json{{"message", "nothing"}}), false},
        {"server failure", FakeResponse::json(500, Json{{"message", "down"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        service.clearRequests();
        service.script("POST", "/sync/pull", c.answer);
        runTask(repository->syncImplementedModules(session));
        EXPECT_EQ(service.requestsTo("GET", "/inventory/stocks").size(), 1u);
        EXPECT_EQ(service.requestsTo("GET", "/inventory/movements").size(), 1u);
        EXPECT_EQ(service.requestsTo("GET", "/transfers").size(), 1u);
        EXPECT_EQ(storedOnHand("p1"), 3);
        // Searching from position 0 and comparing with 0 tests for a prefix, so the error text
        // after "error=" may vary.
        const bool warned = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind(
                       "[WARN] OperationsRepository: inventory_delta_failed | storeId=store-acme-main | "
                       "error=",
                       0) == 0;
        });
        EXPECT_EQ(warned, c.logged);
    }
    setDeveloperLogSink(previous);
}

TEST_F(OperationsModuleSyncTest, APullThatAlwaysHasMoreStopsAfterTwentyAndGoesOnWithTheActivity) {
    int pulls = 0;
    // Each answer brings a new row and cursor and claims there is more: pull 3 gives row s3 of
    // product p3 with 3 on hand. Without a limit in the repository the pass would never end.
    service.route("POST", "/sync/pull", [&pulls](const FakeRequest&, FakeService&) {
        ++pulls;
        const std::string id = "s" + std::to_string(pulls);
        Json data = Json::object();
        data["inventory"] = Json::array({stockRow(id, "p" + std::to_string(pulls), pulls)});
        data["cursors"] = Json{{"inventory", "2026-03-01T10:00:00.000Z"}};
        data["cursor_ids"] = Json{{"inventory", id}};
        data["has_more"] = Json{{"inventory", true}};
        return FakeResponse::ok(Json{{"data", data}});
    });
    runTask(repository->syncImplementedModules(session));
    EXPECT_EQ(pulls, 20);
    // Reaching the limit doesn't count as a failed pull, so no full refresh follows and the pass
    // moves on to movements.
    EXPECT_TRUE(service.requestsTo("GET", "/inventory/stocks").empty());
    EXPECT_EQ(service.requestsTo("GET", "/inventory/movements").size(), 1u);
    // The twentieth answer was still written and its cursor kept, so a later pass can continue
    // from s20 without repeating the earlier ones.
    EXPECT_EQ(storedOnHand("p20"), 20);
    EXPECT_EQ(runTask(cursors->resourceCursorId("inventory")), "s20");
}

TEST_F(OperationsModuleSyncTest,
       AProductLeftOutOfAPullWhileItsSaleWasUnsentTakesTheServiceFiguresOncePushed) {
    // Three different figures show where a value came from: 17 is stored locally, 50 comes with
    // the pull, and 47 is in the full list later on.
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, {stockRow("s1", "p1", 17)}));
    ASSERT_EQ(storedOnHand("p1"), 17);
    service.clearRequests();
    // While p1 is pending, the pulled row with 50 is left out and the local 17 stands; overwriting
    // it would undo the decrease of a sale the service hasn't seen.
    pending = {"p1"};
    pulledInventory() = Json::array({stockRow("s1", "p1", 50)});
    runTask(repository->syncImplementedModules(session));
    EXPECT_EQ(storedOnHand("p1"), 17) << "the unsent sale's decrease stays";

    // The sale is pushed; the pull has nothing new for the product, yet its service figures come.
    pending.clear();
    // Now that nothing is pending, the repository makes up for the row it left out with one read
    // of the full list, which brings 47.
    test::fakeCatalog(service)["inventory_stocks"] = Json::array({stockRow("s1", "p1", 47)});
    service.clearRequests();
    runTask(repository->syncImplementedModules(session));
    EXPECT_EQ(service.requestsTo("GET", "/inventory/stocks").size(), 1u);
    EXPECT_EQ(storedOnHand("p1"), 47);

    // Done once: the pass after goes back to the pull alone.
    service.clearRequests();
    // No full list is requested this time, which shows that the need to catch up was cleared by
    // the pass before.
    runTask(repository->syncImplementedModules(session));
    EXPECT_TRUE(service.requestsTo("GET", "/inventory/stocks").empty());
}

}  // namespace
}  // namespace nelvo
