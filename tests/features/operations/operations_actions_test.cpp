/*
 * Runs the operations actions and list providers in a container of the test's own and checks which
 * requests reach a fake service and when a list is read again. SetUp puts a real repository over
 * the test database and replaces the active store and branch with values the tests set. A test
 * then changes a filter, branch or stored row, runs an action, and compares the recorded requests
 * or the next provider read. Reloads show up indirectly: an action marks lists stale, and the next
 * read through `settled` sends one request more.
 */
#include "features/operations/presentation/controllers/operations_actions.h"
#include "core/state/state.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/operations_controllers.h"

#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// The branch the top bar selects, set by the test.
const NotifierProvider<PosStateNotifier<std::optional<std::string>>> testActiveBranchProvider{
    "testActiveBranchProvider"};

// Line l1 expects 2 of barcode 590, so a scan of quantity 2 matches it exactly; l2 carries no
// expected quantity.
Json countSession() {
    return Json{
        {"id", "cs-1"},
        {"store_id", kStore},
        {"session_number", "CS-1"},
        {"status", "active"},
        {"lines",
         Json::array(
             {{{"id", "l1"}, {"store_product_id", "p1"}, {"barcode", "590"}, {"expected_quantity", 2}},
              {{"id", "l2"}, {"store_product_id", "p2"}, {"barcode", "777"}}})}};
}

// The operations providers and actions in a container of their own, over the fake service on
// loopback; the active store and branch are the test's.
class OperationsActionsTest : public test::SignedInStoreTest {
protected:
    OperationsActionsTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        // Leaves SetUp when the base fixture failed, since the lines below need its database and
        // signed-in client.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<OperationsLocalDataSource>(database);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        // The catalogue answers with no products, so no refresh here depends on product data.
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        container.overrideWithValue(operationsRepositoryProvider, repository);
        // The closure reads the plain member `store` when the provider is built. Changing that
        // member notifies nobody, so a test that needs another store changes it before its first
        // read of the container.
        container.overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
        // Watching, unlike a single read, makes the active branch follow each later `set` on the
        // test's provider.
        container.overrideWith(activeBranchIdProvider,
                               [](Ref& ref) { return ref.watch(testActiveBranchProvider); });
        container.notifier(testActiveBranchProvider)->set(std::string("b1"));
        test::fakeOperations(service)["count_sessions"].push_back(countSession());
        // A second session with the same lines under another id lets a test see whether an action
        // on cs-1 also reloads the sheet of cs-2.
        Json other = countSession();
        other["id"] = "cs-2";
        test::fakeOperations(service)["count_sessions"].push_back(other);
        // Drops whatever was requested during setup, so that the counts in the tests start from
        // zero.
        service.clearRequests();
    }

    std::shared_ptr<OperationsActions> actions() { return container.read(operationsActionsProvider); }

    // Gives one entry per GET of the path, in order. A request without the parameter becomes
    // "(all)", while one sent with an empty value would become "", so the two can't be mistaken
    // for each other.
    std::vector<std::string> branchesAsked(const char* path) const {
        std::vector<std::string> asked;
        for (const FakeRequest& request : service.requestsTo("GET", path)) {
            asked.push_back(request.query.hasQueryItem("branch_id")
                                ? request.query.queryItemValue("branch_id").toStdString()
                                : std::string("(all)"));
        }
        return asked;
    }

    // Waits until the provider has its value. A provider not yet built, or marked stale, is built
    // by this call; one still kept gives its value without a new request, which is what the
    // request counts rely on.
    template <class P>
    auto settled(const P& provider) {
        return runTask(container.future(provider));
    }

    std::optional<std::string> store = std::string(kStore);
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
    // Declared last and therefore destroyed first, while the repository and the `store` member
    // that its overrides use still exist.
    ProviderContainer container;
};

// The filter is set to b3, then to nothing, then to an empty string, with a refresh after each.
// The expected b3, (all), (all) shows that an empty string counts as no branch and isn't sent as
// one.
TEST_F(OperationsActionsTest, RefreshesFetchThePagesBranchFilterAtTheMomentOfTheCall) {
    container.notifier(inventoryBranchFilterProvider)->set(std::string("b3"));
    runTask(actions()->refreshInventory());
    container.notifier(inventoryBranchFilterProvider)->set(std::nullopt);
    runTask(actions()->refreshInventory());
    container.notifier(inventoryBranchFilterProvider)->set(std::string());
    runTask(actions()->refreshInventory());
    EXPECT_EQ(branchesAsked("/inventory/stocks"), (std::vector<std::string>{"b3", "(all)", "(all)"}));

    // Purchases have a filter of their own: the inventory filter is empty by now, yet both
    // purchase lists are asked for b2.
    container.notifier(purchaseBranchFilterProvider)->set(std::string("b2"));
    runTask(actions()->refreshPurchases());
    EXPECT_EQ(branchesAsked("/purchase-orders"), (std::vector<std::string>{"b2"}));
    EXPECT_EQ(branchesAsked("/purchase-returns"), (std::vector<std::string>{"b2"}));
}

TEST_F(OperationsActionsTest, ANewActiveBranchResetsBothFiltersAndTheListsFollowIt) {
    // Both filters start at b3, which is neither the old active branch b1 nor the new one b2, so
    // finding b2 later proves a reset.
    container.notifier(inventoryBranchFilterProvider)->set(std::string("b3"));
    container.notifier(purchaseBranchFilterProvider)->set(std::string("b3"));
    runTask(local->replaceInventoryStocks({kStore, std::nullopt},
                                          {Json{{"id", "s1"}, {"store_id", kStore}, {"branch_id", "b1"}},
                                           Json{{"id", "s2"}, {"store_id", kStore}, {"branch_id", "b2"}}}));
    // Declared before the subscription, so it outlives the callback that writes to it.
    std::optional<InventoryStockRows> shown;
    QObject context;
    auto subscription = container.listen(
        inventoryStocksProvider, &context,
        [&](const AsyncValue<InventoryStockRows>& value) {
            // Loading and error states are passed over; `shown` keeps the last list that really
            // arrived.
            if (value.isData() && value.hasValue()) {
                shown = *value.value();
            }
        },
        true);

    container.notifier(testActiveBranchProvider)->set(std::string("b2"));
    // Read straight after the change with no event processing between, so the reset must not
    // depend on the event loop.
    EXPECT_EQ(container.read(inventoryBranchFilterProvider), "b2");
    EXPECT_EQ(container.read(purchaseBranchFilterProvider), "b2");
    QElapsedTimer waited;
    waited.start();
    // The list arrives through Qt events, so they have to be processed here. The condition names
    // the exact row because earlier deliveries may still show another branch. After ten seconds
    // the loop gives up and the assertions below report what was there.
    while (!(shown && shown->size() == 1 && shown->front().branchId == "b2") && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front().id, "s2");

    // Count sessions come from the service, so here the new branch shows in the request itself and
    // not in stored rows.
    settled(inventoryCountSessionsProvider);
    EXPECT_EQ(branchesAsked("/inventory/count-sessions"), (std::vector<std::string>{"b2"}));
}

TEST_F(OperationsActionsTest, WithoutAnActiveStoreOnlyTheSuppliersAreFetchedAndApprovalFailsFirst) {
    // Must come before the first `actions()` or provider read, which would otherwise find the
    // store still set.
    store.reset();
    runTask(actions()->refreshInventory());
    runTask(actions()->refreshPurchases());
    runTask(actions()->refreshTransfers());
    runTask(actions()->refreshBranches());
    EXPECT_TRUE(service.requests().empty());
    // Without a store the lists still resolve, to empty values and a zero total, instead of
    // failing or waiting; the check after them shows that no request was needed for it.
    EXPECT_TRUE(settled(inventoryStocksProvider).empty());
    EXPECT_EQ(settled(inventoryCountDashboardProvider).totalProducts, 0);
    EXPECT_TRUE(settled(inventoryAnalyticsProvider).empty());
    EXPECT_TRUE(service.requests().empty());

    // Suppliers are fetched without a store, so this refresh does send its one request.
    runTask(actions()->refreshSuppliers());
    EXPECT_EQ(service.requestsTo("GET", "/suppliers").size(), 1u);
    // The type and the exact text both matter: another exception type would pass this handler and
    // fail the test. The check on the approve path then shows that the error came before any
    // request.
    try {
        runTask(actions()->approveInventoryCountSession("cs-1", Json::object()));
        FAIL() << "approval without a store went ahead";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "No active store context is available.");
    }
    EXPECT_TRUE(service.requestsTo("POST", "/inventory/count-sessions/cs-1/approve").empty());
}

TEST_F(OperationsActionsTest, AScanReloadsTheCountingListsAndEverySessionButAFailureNothing) {
    // Both sheets and the session list are read first, because a reload can be told from a first
    // load when a count goes from 1 to 2.
    EXPECT_EQ(settled(inventoryCountSessionDetailProvider("cs-1")).status, "active");
    settled(inventoryCountSessionDetailProvider("cs-2"));
    settled(inventoryCountSessionsProvider);
    const auto detailReads = [&] {
        return service.requestsTo("GET", "/inventory/count-sessions/cs-1").size();
    };
    ASSERT_EQ(detailReads(), 1u);

    // Barcode 590 belongs to line l1, which expects 2. Scanning 2 gives a counted quantity of 2.0,
    // so the line reports itself as matched.
    const InventoryCountScanResult result = runTask(actions()->scanInventoryCountSession(
        "cs-1",
        Json{{"barcode", "590"}, {"quantity", 2}, {"count_source", "scanner"}, {"operation_id", "op-1"}}));
    EXPECT_EQ(result.status, "matched");
    ASSERT_TRUE(result.line);
    EXPECT_EQ(result.line->countedQuantity, 2.0);
    EXPECT_TRUE(result.line->isMatched());

    // The scan marked the sheet stale, and this read fetches it again: the second request for
    // cs-1, now carrying the counted quantity.
    const InventoryCountSessionRecord reloaded = settled(inventoryCountSessionDetailProvider("cs-1"));
    EXPECT_EQ(detailReads(), 2u);
    settled(inventoryCountSessionDetailProvider("cs-2"));
    EXPECT_EQ(service.requestsTo("GET", "/inventory/count-sessions/cs-2").size(), 2u)
        << "every open session sheet reloads with the counting lists";
    EXPECT_EQ(reloaded.lines.at(0).countedQuantity, 2.0);
    // One request came from the read before the scan and one from this read, hence 2.
    settled(inventoryCountSessionsProvider);
    EXPECT_EQ(service.requestsTo("GET", "/inventory/count-sessions").size(), 2u);

    // A refused operation reaches the caller unchanged and reloads nothing.
    service.script("POST", "/inventory/count-sessions/cs-1/complete",
                   FakeResponse::json(422, Json{{"message", "Lines are still pending."}}));
    // The sheet read after the refusal is served from the kept value, so the count stays at 2.
    EXPECT_ANY_THROW(runTask(actions()->completeInventoryCountSession("cs-1")));
    settled(inventoryCountSessionDetailProvider("cs-1"));
    EXPECT_EQ(detailReads(), 2u);

    runTask(actions()->refreshInventoryCounting());
    EXPECT_EQ(detailReads(), 2u) << "refreshing the counting lists asks nothing by itself";
    // The refresh marked the sheet stale, so it's this read that sends the third request.
    settled(inventoryCountSessionDetailProvider("cs-1"));
    EXPECT_EQ(detailReads(), 3u);
}

// A sign-out can take the container away while a count is being saved; the answer that comes
// after must not reload lists of a container that is gone.
TEST_F(OperationsActionsTest, ASaveThatEndsAfterItsContainerIsGoneTouchesNothingOfIt) {
    // Held by pointer so that the test can end the container while a request is under way.
    auto other = std::make_unique<ProviderContainer>();
    other->overrideWithValue(operationsRepositoryProvider, repository);
    other->overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
    // The delay keeps the answer back until after the container has been destroyed.
    service.script("POST", "/inventory/count-sessions/cs-1/complete",
                   FakeResponse::ok(Json{{"data", countSession()}}).after(200));
    // This shared pointer keeps the actions alive beyond their container; without it the pending
    // call would lose its object.
    const std::shared_ptr<OperationsActions> held = other->read(operationsActionsProvider);
    const std::shared_ptr<bool> live = held->containerLive();
    // A QCoro task starts running when called, so the save is already in progress when the
    // container goes in the next step.
    QCoro::Task<InventoryCountSessionRecord> completing = held->completeInventoryCountSession("cs-1");
    other.reset();
    EXPECT_FALSE(*live) << "the container's end is known to the actions";
    // The caller still receives the saved session, although there are no lists left to reload.
    EXPECT_EQ(runTask(std::move(completing)).id, "cs-1");
}

TEST_F(OperationsActionsTest, AnApprovalWhoseStockRefreshFailsStillReturnsTheApprovedSession) {
    // Reads are tried three times before the failure stands.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // One scripted failure for each try; with fewer, a later try could succeed and the failure
        // path would not be reached.
        service.script("GET", "/inventory/stocks", FakeResponse::json(500, Json{{"message", "down"}}));
    }
    // The active branch is b1, so three requests for b4 show that the refresh after an approval
    // uses the inventory page's filter and that each retry keeps it.
    container.notifier(inventoryBranchFilterProvider)->set(std::string("b4"));
    const InventoryCountSessionRecord approved = runTask(actions()->approveInventoryCountSession(
        "cs-1", Json{{"reason_code", "inventory_count_approval"}, {"note", nullptr}}));
    EXPECT_EQ(approved.status, "approved");
    EXPECT_EQ(branchesAsked("/inventory/stocks"), (std::vector<std::string>{"b4", "b4", "b4"}));
    // The service's own record is checked too: cs-1 was added first, so it sits at index 0.
    EXPECT_EQ(test::fakeOperations(service)["count_sessions"][0]["status"], "approved");
}

TEST_F(OperationsActionsTest, ASyncedPassRebuildsTheListsOnTheirNextRead) {
    runTask(local->replaceBranches({Json{{"id", "b1"}, {"store_id", kStore}, {"name", "Front"}}}));
    EXPECT_EQ(settled(branchOptionsProvider).size(), 1u);
    // Written straight to the local store, which doesn't tell the branch list; it goes on showing
    // one option until `invalidateSynced` marks it stale.
    runTask(local->replaceBranches({Json{{"id", "b1"}, {"store_id", kStore}, {"name", "Front"}},
                                    Json{{"id", "b2"}, {"store_id", kStore}, {"name", "Back"}}}));
    EXPECT_EQ(settled(branchOptionsProvider).size(), 1u) << "kept until marked stale";
    OperationsActions::invalidateSynced(container);
    EXPECT_EQ(settled(branchOptionsProvider).size(), 2u);
}

TEST_F(OperationsActionsTest, TheStockListShowsASaleAtOnce) {
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, {Json{{"id", "s1"},
                                                                        {"store_id", kStore},
                                                                        {"branch_id", "b1"},
                                                                        {"store_product_id", "p1"},
                                                                        {"on_hand_quantity", 10},
                                                                        {"available_quantity", 10}}}));
    // This read builds the list with 10 on hand, so the later figure has to come from a rebuild.
    EXPECT_EQ(settled(inventoryStocksProvider).at(0).onHandQuantity, 10);
    runTask(local->applyInventoryAdjustment(
        Json{{"id", "sale-1"},
             {"store_id", kStore},
             {"branch_id", "b1"},
             {"adjustment_type", "decrease"},
             {"lines", Json::array({{{"store_product_id", "p1"}, {"base_quantity", 4}}})}}));
    // The adjustment changed the stored row from 10 to 10 - 4 = 6; marking the stock stale makes
    // the next read take that row.
    OperationsActions::invalidateStock(container);
    EXPECT_EQ(settled(inventoryStocksProvider).at(0).onHandQuantity, 6);
}

}  // namespace
}  // namespace nelvo
