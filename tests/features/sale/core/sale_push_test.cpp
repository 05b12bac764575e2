/*
 * Pushes completed sales to a test service and checks what the push leaves in the database. A test
 * queues sales with completeSale, steers the service through its state for single sales or through
 * a scripted answer for a whole request, and then calls push(). Afterwards it compares the outbox
 * row, which decides whether a sale is sent again, with the sale row, which holds the sync status
 * of the sale itself. Sales that fail for good are also expected among the failure rows.
 */
#include "core/errors/nelvo_api_exception.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

#include "pos_sync_fixture.h"

namespace nelvo {
namespace {

using test::FakeResponse;

class SalePushTest : public test::PosSyncTest {
protected:
    // Runs the pass to its end on the test thread and returns how many sales the service accepted.
    // Rejected sales do not count, and a failed request throws instead of returning 0.
    std::int64_t push() { return test::runTask(repository->syncPendingSales("ACME", "MAIN")); }
};

TEST_F(SalePushTest, AcceptedSalesAreNumberedAndTheirRowsCompletedFromOneRequest) {
    for (const char* id : {"a", "b", "c"}) {
        completeSale(id);
    }

    EXPECT_EQ(push(), 3);

    const auto requests = service.requestsTo("POST", "/sync/push");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("X-Command-Id"), "sync-push:a.3");
    EXPECT_EQ(requests[0].json()["sales"].size(), 3u);
    // The service numbers sales in the order it gets them, so a, b and c become S-1001, S-1002 and
    // S-1003. This also shows that the batch keeps the order in which the sales were completed.
    int number = 1001;
    for (const char* id : {"a", "b", "c"}) {
        EXPECT_EQ(outboxRowOf(id).status, "completed") << id;
        const db::PosSaleEntry row = saleRowOf(id);
        EXPECT_EQ(row.syncStatus, "synced") << id;
        EXPECT_EQ(row.saleNumber, "S-" + std::to_string(number++)) << id;
        EXPECT_TRUE(row.remoteSaleId && row.remoteSaleId->starts_with("sale-")) << id;
        EXPECT_EQ(row.syncedAt, now()) << id;
        EXPECT_EQ(row.localSaleNumber, "SALE-20251206-" + std::string(id));
        // The sync state is held twice, in the columns of the row and inside its saleJson, and
        // both have to change together. The sale's own "status" is a separate value that syncing
        // leaves alone.
        const Json sale = Json::parse(row.saleJson);
        EXPECT_EQ(sale["syncStatus"], "synced");
        EXPECT_EQ(sale["saleNumber"], row.saleNumber.value());
        EXPECT_EQ(sale["status"], "completed");
    }
    // Completed outbox rows are not due again, so a second pass returns 0 and the request count
    // stays at one.
    EXPECT_EQ(push(), 0);
    EXPECT_EQ(service.requestsTo("POST", "/sync/push").size(), 1u);
}

// Three rejections in one answered request take different paths. Validation errors fail the sale
// at once, because sending the same data again cannot help; a plain error puts it back to wait;
// and the same plain error fails "worn-out", whose 7 makes this its last allowed attempt.
TEST_F(SalePushTest, RejectionsFailAtOnceWithValidationErrorsAndElseRetryUntilTheLastAttempt) {
    completeSale("invalid");
    completeSale("busy");
    completeSale("worn-out", 7);
    Json& rejections = service.state()["sync"]["rejections"];
    rejections["invalid"] = Json{{"error", "Payment total does not match."},
                                 {"validation_errors", {{"payments", {"Payment total does not match."}}}}};
    rejections["busy"] = Json{{"error", "Try again later."}};
    rejections["worn-out"] = Json{{"error", "Still busy."}};

    // A rejection is a result for one sale and not a failure of the request, so the push returns
    // normally.
    EXPECT_EQ(push(), 0);

    const db::SyncOutboxEntry invalid = outboxRowOf("invalid");
    EXPECT_EQ(invalid.status, "failed");
    EXPECT_EQ(invalid.lastErrorCode, "VALIDATION_ERROR");
    EXPECT_EQ(invalid.lastErrorMessage, "Payment total does not match.");
    EXPECT_EQ(invalid.attemptCount, 0);
    EXPECT_EQ(saleRowOf("invalid").syncStatus, "failed");
    // The reason is kept with the sale itself, and it must also survive the conversion through
    // saleFromEntry.
    const Json payload = Json::parse(saleRowOf("invalid").remotePayloadJson.value());
    EXPECT_EQ(payload["sync_failure_reason"], "Payment total does not match.");
    EXPECT_EQ(payload["sync_failure_at"], now().toIso8601String());
    EXPECT_EQ(saleFromEntry(saleRowOf("invalid")).remotePayload->json()["sync_failure_reason"],
              "Payment total does not match.");

    const db::SyncOutboxEntry busy = outboxRowOf("busy");
    EXPECT_EQ(busy.status, "retry_wait");
    EXPECT_EQ(busy.lastErrorCode, "SERVER_TEMPORARY");
    EXPECT_EQ(busy.lastErrorMessage, "Try again later.");
    EXPECT_EQ(busy.availableAt, inSeconds(5));
    EXPECT_EQ(saleRowOf("busy").syncStatus, "pending_sync");

    EXPECT_EQ(outboxRowOf("worn-out").status, "failed");
    EXPECT_EQ(saleRowOf("worn-out").syncStatus, "failed");

    // "busy" is still waiting for its retry and so has no failure row. The ids are gathered in a
    // set, which makes the check independent of row order.
    const auto failures = failureRows();
    ASSERT_EQ(failures.size(), 2u);
    std::set<std::string> failedSales;
    for (const db::SyncFailureEntry& failure : failures) {
        EXPECT_EQ(failure.resource, "pos_core");
        const Json record = Json::parse(failure.payloadJson);
        EXPECT_EQ(record["resource"], "sale");
        EXPECT_EQ(record["store_id"], "MAIN");
        EXPECT_TRUE(record["sale_number"].is_null());
        EXPECT_EQ(record["local_sale_number"], "SALE-20251206-" + record["local_id"].get<std::string>());
        failedSales.insert(record["local_id"].get<std::string>());
    }
    EXPECT_EQ(failedSales, (std::set<std::string>{"invalid", "worn-out"}));
}

// Here the whole request fails, so the push throws, yet the rows must already be updated by the
// time the exception reaches the caller.
TEST_F(SalePushTest, AThrottledRequestPutsEveryClaimedSaleBackForTheServicesWait) {
    completeSale("first");
    completeSale("last-try", 7);
    service.script(
        "POST", "/sync/push",
        FakeResponse::json(429, Json{{"message", "Too many requests."}}).withHeader("Retry-After", "600"));

    try {
        push();
        // ADD_FAILURE records the problem and carries on, so the row checks below still run; FAIL
        // would leave the test here.
        ADD_FAILURE() << "the request failure reaches the caller";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.statusCode(), 429);
    }

    const db::SyncOutboxEntry first = outboxRowOf("first");
    EXPECT_EQ(first.status, "retry_wait");
    EXPECT_EQ(first.lastErrorCode, "RATE_LIMITED");
    EXPECT_EQ(first.availableAt, inSeconds(600));
    // The service's own wording is kept out of the stored message. A row with no message passes as
    // well, since the search then runs on an empty string.
    EXPECT_EQ(first.lastErrorMessage.value_or("").find("Too many"), std::string::npos);
    EXPECT_EQ(saleRowOf("first").syncStatus, "pending_sync");
    // The last allowed attempt fails the sale where the user sees it, like a rejection does.
    EXPECT_EQ(outboxRowOf("last-try").status, "failed");
    EXPECT_EQ(saleRowOf("last-try").syncStatus, "failed");
    EXPECT_EQ(failureRows().size(), 1u);
}

// The cases share one sale and build on each other, so their order matters: the delay triples with
// each failure, from 5 to 15, 45 and 135 seconds. A Retry-After of 1 second is below the first
// delay and loses to it, whereas the 600 seconds of the throttling test win.
TEST_F(SalePushTest, AFailedRequestWaitsAtLeastTheRetryDelayAndNamesItsKind) {
    struct Case {
        const char* name;
        FakeResponse answer;
        const char* code;
        std::int64_t waitSeconds;
    };
    const std::vector<Case> cases = {
        {"short Retry-After", FakeResponse::json(429, Json::object()).withHeader("Retry-After", "1"),
         "RATE_LIMITED", 5},
        {"server error", FakeResponse::json(503, Json::object()), "SERVER_TEMPORARY", 15},
        {"connection cut", FakeResponse::cutOffMidAnswer(), "SERVER_TEMPORARY", 45},
        {"unreadable answer", FakeResponse::ok(Json{{"data", {{"synced", "all"}}}}), "NETWORK_ERROR", 135},
    };
    completeSale("s");
    for (const Case& c : cases) {
        // Makes the waiting row due again without moving the clock, so the next push picks it up
        // and inSeconds still counts from the same moment.
        test::runTask(db->serializedWrite([](SqlConnection& connection) {
            connection.execute("UPDATE sync_outbox_entries SET available_at = 0");
        }));
        service.script("POST", "/sync/push", c.answer);
        EXPECT_ANY_THROW(push()) << c.name;
        const db::SyncOutboxEntry row = outboxRowOf("s");
        EXPECT_EQ(row.lastErrorCode, c.code) << c.name;
        EXPECT_EQ(row.availableAt, inSeconds(c.waitSeconds)) << c.name;
    }
}

// The damaged sale is still sent and accepted, hence the count of 2, and its outbox row is
// completed so it is not sent again. Only its sale row stays as it was, because the JSON to be
// updated there cannot be read.
TEST_F(SalePushTest, ASaleThatNoLongerDecodesHoldsBackNoOtherSale) {
    completeSale("broken");
    completeSale("fine");
    test::runTask(db->serializedWrite([](SqlConnection& c) {
        c.execute("UPDATE pos_sale_entries SET sale_json = 'not json' WHERE local_id = 'broken'");
    }));

    EXPECT_EQ(push(), 2);

    EXPECT_EQ(saleRowOf("fine").syncStatus, "synced");
    EXPECT_EQ(outboxRowOf("broken").status, "completed");
    EXPECT_EQ(saleRowOf("broken").syncStatus, "pending_sync");
}

TEST_F(SalePushTest, WithNothingDueNoRequestIsMade) {
    EXPECT_EQ(push(), 0);
    EXPECT_TRUE(service.requestsTo("POST", "/sync/push").empty());
}

TEST_F(SalePushTest, WithoutATenantSessionNothingIsClaimedAndNoAttemptIsUsedUp) {
    completeSale("s-1");
    // A session without a tenant: the pass has no tenant code and nothing could be sent.
    test::runTask(auth->clearSession());
    // Nine passes are more than the eight attempts a sale is allowed, so if a pass without a
    // tenant used one up, the row would have failed by the end.
    for (int pass = 0; pass < 9; ++pass) {
        EXPECT_EQ(test::runTask(repository->syncPendingSales(std::nullopt, "MAIN")), 0);
    }
    EXPECT_TRUE(service.requestsTo("POST", "/sync/push").empty());
    const db::SyncOutboxEntry row = outboxRowOf("s-1");
    EXPECT_EQ(row.status, "pending");
    EXPECT_EQ(row.attemptCount, 0);

    test::runTask(auth->persistSession(session));
    EXPECT_EQ(push(), 1);
    EXPECT_EQ(saleRowOf("s-1").syncStatus, "synced");
}

// Calls the remote source directly with the same sales twice. The rejection added in between would
// change a fresh answer, so equal results mean that the service replayed its first one.
TEST_F(SalePushTest, TheServiceAnswersARepeatedCommandAsItDidTheFirstTime) {
    const std::vector<Json> sales = {Json{{"client_reference", "r-1"}}};
    const SyncPushResult first = test::runTask(syncRemote->pushSalesBatch(sales));
    service.state()["sync"]["rejections"]["r-1"] = Json{{"error", "Changed its mind."}};
    const SyncPushResult again = test::runTask(syncRemote->pushSalesBatch(sales));
    EXPECT_EQ(again, first);
    // Rules out that the two results are equal merely because neither accepted the sale.
    ASSERT_EQ(first.synced.size(), 1u);
}

}  // namespace
}  // namespace nelvo
