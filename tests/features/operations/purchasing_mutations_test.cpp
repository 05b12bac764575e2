/*
 * Runs the repository's writes from end to end, through the remote source to the fake service and
 * then into the local database. A create has three possible ends: saved on the service and stored
 * locally, kept as a local draft, or raised to the caller. A successful order, transfer or receipt
 * is followed by reads that refresh local data, so tests also look at those requests and at the
 * product ids given to the refresh callback. Records that must already exist on the service are
 * put straight into its lists.
 */
#include "core/errors/nelvo_api_exception.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"

#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::FakeService;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// Builds an equal body on each call, so a test can send one and compare the stored draft with
// another. The null notes have to survive the trip through the draft table as well.
Json transferBody() {
    return Json{
        {"store_id", kStore},
        {"from_branch_id", "b1"},
        {"to_branch_id", "b2"},
        {"notes", nullptr},
        {"lines",
         Json::array({{{"store_product_id", "p1"}, {"unit_code", "pc"}, {"requested_quantity", 2}}})}};
}

// The purchasing and transfer writes of the operations repository against the fake service on
// loopback, signed in as the seeded owner, into a fresh database.
class PurchasingMutationsTest : public test::SignedInStoreTest {
protected:
    PurchasingMutationsTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function. The macro stops this
        // one too, before it uses a database or client that was not set up.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        // Counting ids makes draft ids predictable, starting at draft-1 for each test because the
        // fixture is built anew.
        local = std::make_shared<OperationsLocalDataSource>(
            database, SystemClock::shared(), [this] { return "draft-" + std::to_string(++ids); });
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        // Supplies no catalogue products, so these tests do not depend on any being present.
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        // Records the id in place of a real product refresh. Taking it by value gives the
        // coroutine frame its own copy, which stays valid if the task runs after the caller's
        // string is gone.
        sources.refreshProduct = [this](std::string id) -> QCoro::Task<void> {
            refreshed.push_back(id);
            co_return;
        };
        // The local source is shared with the repository and not moved into it, so tests can read
        // the same rows that the repository writes.
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        service.clearRequests();
    }

    // Returns a reference into the fake's live state, so a push through it is visible to the next
    // request.
    Json& serviceList(const char* list) { return test::fakeOperations(service)[list]; }

    int ids = 0;
    std::vector<std::string> refreshed;
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
};

TEST_F(PurchasingMutationsTest, ACreateTheServiceCannotTakeBecomesADraftAndOneItRefusesIsRaised) {
    struct Case {
        const char* name;
        FakeResponse answer;
        bool draft;
    };
    // The line runs between a service that could not take the request and one that looked at it
    // and said no. The 502 and the dropped connection leave a draft, while 409 and 429 reach the
    // caller. Too many requests counts as a refusal here, although the same request might succeed
    // later.
    const Case cases[] = {
        {"server failure", FakeResponse::json(502, Json{{"message", "Bad gateway"}}), true},
        {"dropped connection", FakeResponse::dropped(), true},
        {"conflict", FakeResponse::json(409, Json{{"message", "Duplicate reference"}}), false},
        {"too many requests", FakeResponse::json(429, Json{{"message", "Slow down"}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.route("POST", "/transfers",
                      [answer = c.answer](const FakeRequest&, FakeService&) { return answer; });
        // Drafts from earlier cases stay in the database, so each case compares against the count
        // just before it and not against zero.
        const auto before = runTask(local->readDrafts(std::nullopt)).size();
        if (c.draft) {
            const auto result =
                runTask(repository->createTransfer("b1", transferBody(), kStore, "Create transfer request"));
            EXPECT_TRUE(result.keptAsDraft());
            ASSERT_TRUE(result.draft);
            const auto drafts = runTask(local->readDrafts("transfer"));
            ASSERT_EQ(drafts.size(), before + 1);
            // The earlier draft has the same title, branch and payload, so these checks hold
            // whichever of them is listed first.
            EXPECT_EQ(drafts[0].title, "Create transfer request");
            EXPECT_EQ(drafts[0].branchId, "b1");
            EXPECT_EQ(drafts[0].payload, transferBody());
        } else {
            EXPECT_THROW(
                runTask(repository->createTransfer("b1", transferBody(), kStore, "Create transfer request")),
                NelvoApiException);
            // A refused create must leave no draft behind, or the same refused document could be
            // submitted again from the list of drafts.
            EXPECT_EQ(runTask(local->readDrafts(std::nullopt)).size(), before);
        }
    }
    // None of the four outcomes may leave a transfer row, since the service confirmed none of
    // them.
    EXPECT_TRUE(runTask(local->readTransfers("", kStore)).empty());
}

TEST_F(PurchasingMutationsTest, WithoutASessionACreateIsKeptAsADraftWithoutARequest) {
    runTask(signedIn.auth->clearSession());
    const Json body{
        {"store_id", kStore}, {"branch_id", "b1"}, {"supplier_id", "s1"}, {"lines", Json::array()}};
    // A missing session is treated like a service out of reach: the remote source fails before
    // sending, and the body is kept in full as the draft's payload.
    const auto result = runTask(repository->createPurchaseOrder("b1", body, kStore, "PO Acme"));
    EXPECT_TRUE(result.keptAsDraft());
    EXPECT_TRUE(service.requests().empty());
    const auto drafts = runTask(local->readDrafts("purchase_order"));
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].payload, body);
}

TEST_F(PurchasingMutationsTest, ACreatedTransferWhoseRefreshFailsIsReportedSavedWithoutADraft) {
    // Only the list read is made to fail. The POST still reaches the fake's own handling and
    // creates the transfer.
    service.route("GET", "/transfers", [](const FakeRequest&, FakeService&) {
        return FakeResponse::json(503, Json{{"message", "Maintenance"}});
    });
    const auto result =
        runTask(repository->createTransfer("b1", transferBody(), kStore, "Create transfer request"));
    // Once the POST has succeeded, a later failure must not turn the result into a draft, because
    // sending that draft would create the transfer a second time.
    EXPECT_TRUE(result.savedOnService());
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.record->transferNumber, "TR-1");
    EXPECT_TRUE(runTask(local->readDrafts(std::nullopt)).empty());
    EXPECT_EQ(serviceList("transfers").size(), 1u);
    // The created document is stored from the answer even though the list could not be fetched.
    const auto stored = runTask(local->readTransfers("", kStore));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, result.record->id);
}

TEST_F(PurchasingMutationsTest, ACreatedOrderRefreshesTheStoresPurchases) {
    // This order exists only on the service. Finding two rows below therefore proves that the list
    // was fetched, since storing just the created order would give one.
    serviceList("purchase_orders")
        .push_back(
            Json{{"id", "old"}, {"store_id", kStore}, {"branch_id", "b1"}, {"purchase_number", "PO-0"}});
    const auto result = runTask(repository->createPurchaseOrder(
        "b1", Json{{"store_id", kStore}, {"branch_id", "b1"}, {"supplier", {{"name", "Acme"}}}}, kStore,
        "PO Acme"));
    EXPECT_TRUE(result.savedOnService());
    const auto orders = runTask(local->readPurchaseOrders(std::nullopt, "", kStore));
    EXPECT_EQ(orders.size(), 2u);
    // The refresh after an order covers purchase entries too, limited to the branch passed to the
    // create.
    EXPECT_EQ(service.requestsTo("GET", "/purchase-entries")[0].query.queryItemValue("branch_id"), "b1");
}

TEST_F(PurchasingMutationsTest, ReceivingAnEntryRefreshesItsProductsAndFailsWhenTheEntryIsGone) {
    // The product ids are " p1 ", "p1" and an empty one. Trimming makes the first two equal,
    // duplicates are merged and the blank is skipped, so p1 is refreshed once. The empty lines
    // list makes the reader go on to items.
    serviceList("purchase_entries")
        .push_back(Json{{"id", "e1"},
                        {"store_id", kStore},
                        {"branch_id", "b1"},
                        {"entry_number", "PE-1"},
                        {"status", "posted"},
                        {"lines", Json::array()},
                        {"items", Json::array({{{"store_product_id", " p1 "}},
                                               {{"store_product_id", "p1"}},
                                               {{"store_product_id", ""}}})}});
    const PurchaseEntryRecord received = runTask(
        repository->receivePurchaseEntry("b1", "e1", Json{{"note", "ok"}, {"lines", Json::array()}}, kStore));
    EXPECT_EQ(received.status, "received");
    EXPECT_EQ(refreshed, std::vector<std::string>{"p1"});
    EXPECT_EQ(service.requestsTo("GET", "/inventory/stocks").size(), 1u);

    // The entry still exists for the receive request itself, but the list read afterwards no
    // longer contains it. There is then no record to return, and the call has to fail instead of
    // returning an empty one.
    service.route("GET", "/purchase-entries", [](const FakeRequest&, FakeService&) {
        return FakeResponse::ok(Json{{"data", Json::array()}});
    });
    try {
        runTask(repository->receivePurchaseEntry("b1", "e1", Json::object(), kStore));
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        // The message must name the entry, so that whoever reads the error knows which one could
        // not be found.
        EXPECT_NE(std::string(error.what()).find("e1"), std::string::npos) << error.what();
    }
}

TEST_F(PurchasingMutationsTest, SupplierSaveAndEntryDetailWriteTheAnsweredRecord) {
    const SupplierRecord created = runTask(repository->saveSupplier(Json{{"name", "Acme"}}, std::nullopt));
    EXPECT_EQ(created.name, "Acme");
    // The answered supplier is written directly, so one save does not cost a read of the whole
    // supplier list.
    EXPECT_TRUE(service.requestsTo("GET", "/suppliers").empty());
    EXPECT_EQ(runTask(local->readSuppliers(true, "")).size(), 1u);

    // The local copy starts without lines while the service's copy has one. The line found in the
    // stored row at the end can only have come from the detail answer.
    runTask(local->replacePurchaseEntries(
        kStore, {Json{{"id", "e1"}, {"store_id", kStore}, {"entry_number", "PE-1"}}}));
    serviceList("purchase_entries")
        .push_back(Json{{"id", "e1"},
                        {"store_id", kStore},
                        {"entry_number", "PE-1"},
                        {"lines", Json::array({{{"id", "l1"}, {"store_product_id", "p1"}}})}});
    const PurchaseEntryRecord detail = runTask(repository->purchaseEntryDetail("e1"));
    EXPECT_EQ(detail.lines.size(), 1u);
    const auto stored = runTask(local->readPurchaseEntries(std::nullopt, "", kStore));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].lines.size(), 1u);
}

}  // namespace
}  // namespace nelvo
