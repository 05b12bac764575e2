/*
 * Tests the outbox that keeps sales until they are delivered. Enqueue writes a pending row, a
 * claim leases due rows by setting them to processing, and the mark calls settle a row as
 * completed, waiting for a retry, or failed. Stale leases go back to pending, and a requeue gives
 * failed rows a new start. Most tests put rows in with times relative to a clock they control,
 * call the repository, and read the stored columns back. Others look at the query plans and at two
 * claimers working at the same time.
 */
#include "features/sync/data/outbox_repository.h"

#include "outbox_test_fixture.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace nelvo {
namespace {

using db::SyncOutboxEntry;
using std::chrono::seconds;
using test::idsOf;
using test::runTask;

using OutboxRepositoryTest = test::OutboxTest;

// The text of every outbox statement the database connection runs while installed.
class OutboxStatementLog {
public:
    // The trace is set inside serializedWrite because it belongs to one SQLite connection and has
    // to be installed on the one that the callback receives. SQLite keeps the raw this pointer.
    explicit OutboxStatementLog(AppDatabase& db) : db_(db) {
        runTask(db_.serializedWrite([this](SqlConnection& c) {
            sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, &OutboxStatementLog::noteStatement, this);
        }));
    }
    // Clears the callback before the object goes. Left installed, it would make SQLite call into a
    // destroyed log at the next statement.
    ~OutboxStatementLog() {
        runTask(
            db_.serializedWrite([](SqlConnection& c) { sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr); }));
    }
    // A copy would not be the object SQLite reports to, and its destructor would switch off the
    // trace of the first.
    OutboxStatementLog(const OutboxStatementLog&) = delete;
    OutboxStatementLog& operator=(const OutboxStatementLog&) = delete;

    const std::set<std::string>& statements() const { return statements_; }

private:
    // The signature is set by sqlite3_trace_v2; for a statement event the third argument is the
    // prepared statement. sqlite3_sql returns the text with its placeholders, so runs with
    // different values fall together into one entry of the set. Its null result is replaced
    // because a std::string cannot be built from null.
    static int noteStatement(unsigned, void* self, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        const std::string text = sql != nullptr ? sql : "";
        if (text.find("sync_outbox_entries") != std::string::npos) {
            static_cast<OutboxStatementLog*>(self)->statements_.insert(text);
        }
        return 0;
    }

    AppDatabase& db_;
    std::set<std::string> statements_;
};

TEST_F(OutboxRepositoryTest, ClaimsCountsAndListsReadTheStatusIndexNotEveryQueuedSale) {
    // A shop keeps years of delivered sales in the outbox: a plan that walks every "sale" row would
    // make each claim slower than the last.
    put({{.id = "due"}, {.id = "failed", .status = "failed", .failedAgo = 5}});
    std::set<std::string> statements;
    {
        // The inner scope ends the trace before the plans are read; otherwise the EXPLAIN
        // statements, which also name the table, could be recorded as well.
        const OutboxStatementLog log(*db_);
        runTask(outbox_->claimBatch("T1", "s1"));
        // Claims with and without a tenant select different rows, so both are run to have their
        // statements checked.
        runTask(outbox_->claimBatch("", ""));
        runTask(outbox_->countsByDomain());
        runTask(outbox_->pendingItemsByDomain("sale"));
        runTask(outbox_->failedItems());
        runTask(outbox_->recoverStaleLeases());
        // A copy, since the log and its set are gone at the end of this scope.
        statements = log.statements();
    }
    // Keeps the loop below from passing on an empty or nearly empty log.
    ASSERT_GE(statements.size(), 6u);
    for (const std::string& sql : statements) {
        // rfind with position 0 is a starts-with test. Only reads and updates have a search plan
        // worth checking, so other statements are passed over.
        if (sql.rfind("SELECT", 0) != 0 && sql.rfind("UPDATE", 0) != 0) {
            continue;
        }
        const std::string plan = runTask(db_->read([&](SqlConnection& c) {
            // EXPLAIN QUERY PLAN does not run the statement, so its placeholders can stay unbound.
            // Column 3 holds the readable description of each plan step.
            SqlStatement explain = c.prepare("EXPLAIN QUERY PLAN " + sql);
            std::string detail;
            while (explain.step()) {
                detail += explain.columnText(3) + "\n";
            }
            return detail;
        }));
        const bool byStatus = plan.find("USING INDEX idx_sync_outbox_status_available") != std::string::npos;
        // SQLite itself makes an index of this name for a primary key or unique constraint, so a
        // lookup of single rows by key is accepted too.
        const bool byKey = plan.find("USING INDEX sqlite_autoindex_sync_outbox_entries") != std::string::npos;
        EXPECT_TRUE(byStatus || byKey) << sql << "\n" << plan;
    }
}

TEST_F(OutboxRepositoryTest, EnqueueWritesOneSaleRowDueNow) {
    const Json payload = {{"client_reference", "ref-1"}, {"store_id", "s1"}, {"lines", Json::array()}};
    const std::string id = runTask(outbox_->enqueue({.clientReference = "ref-1",
                                                     .branchId = std::nullopt,
                                                     .businessId = "T1",
                                                     .deviceId = "dev-1",
                                                     .payload = payload}));
    EXPECT_EQ(id, "row-1");
    // The whole row is compared, so a changed default shows up here. The client reference serves
    // as both aggregate id and idempotency key, and availableAt equals createdAt, which makes the
    // row due at once.
    EXPECT_EQ(stored(id), (SyncOutboxEntry{.id = "row-1",
                                           .businessId = "T1",
                                           .branchId = std::nullopt,
                                           .deviceId = "dev-1",
                                           .aggregateType = "sale",
                                           .aggregateId = "ref-1",
                                           .eventType = "sale.create",
                                           .operation = "create",
                                           .payloadJson = payload.dump(),
                                           .priority = 1,
                                           .status = "pending",
                                           .attemptCount = 0,
                                           .maxAttempts = 8,
                                           .createdAt = now(),
                                           .availableAt = now(),
                                           .idempotencyKey = "ref-1",
                                           .localVersion = 1,
                                           .metadataJson = "{}"}));
}

TEST_F(OutboxRepositoryTest, EnqueueInsideTheCheckoutTransactionGoesWithItWhenItFails) {
    EXPECT_THROW(runTask(db_->transaction([&](SqlConnection& c) {
                     // This overload writes on the connection it is given and so takes part in the
                     // caller's transaction. The exception must undo the queued row too, or a sale
                     // whose checkout failed would still be delivered.
                     outbox_->enqueue(
                         c, {.clientReference = "ref-1", .businessId = "T1", .payload = Json::object()});
                     throw std::runtime_error("sale row refused");
                 })),
                 std::runtime_error);
    EXPECT_EQ(runTask(db_->read([&](SqlConnection& c) { return tables_.syncOutboxEntries().count(c); })), 0);
}

TEST_F(OutboxRepositoryTest, ClaimLeasesAHundredDueRowsByPriorityThenDueTime) {
    std::vector<Row> rows;
    for (int i = 0; i < 100; ++i) {
        // Priority 2 rows due earlier than most priority 1 rows still come after them.
        rows.push_back({.id = "p" + std::to_string(i % 2 + 1) + "-" + std::to_string(1000 - i),
                        .priority = i % 2 + 1,
                        .dueIn = -1000 + i});
    }
    rows.push_back({.id = "later", .priority = 1, .dueIn = 60});
    // Due earliest of the priority 1 rows, so it must come first: rows waiting for a retry are
    // claimed along with pending ones.
    rows.push_back({.id = "retrying", .priority = 1, .dueIn = -5000, .status = "retry_wait"});
    // This row and the next have the best priority and an early due time, so they would lead the
    // batch if a claim did not leave out other aggregate types and rows already leased.
    rows.push_back({.id = "customer", .priority = 0, .dueIn = -5000, .aggregateType = "customer"});
    rows.push_back({.id = "busy", .priority = 0, .dueIn = -5000, .status = "processing"});
    put(rows);

    const auto claimed = runTask(outbox_->claimBatch("T1", "s1"));
    ASSERT_EQ(claimed.size(), 100u);
    std::vector<std::string> expected = {"retrying"};
    for (int i = 0; i < 100; i += 2) {
        expected.push_back("p1-" + std::to_string(1000 - i));
    }
    // 101 rows are due and a batch holds 100: the retry, 50 rows of priority 1, then 49 of
    // priority 2. The loop stops after i = 97, which leaves i = 99, the row p2-901.
    for (int i = 1; expected.size() < 100; i += 2) {
        expected.push_back("p2-" + std::to_string(1000 - i));
    }
    EXPECT_EQ(idsOf(claimed), expected);
    for (const std::string& id : expected) {
        const SyncOutboxEntry row = stored(id);
        EXPECT_EQ(row.status, "processing") << id;
        EXPECT_EQ(row.startedAt, now()) << id;
        // Taking a lease is not an attempt; the count rises only when a delivery is reported as
        // failed.
        EXPECT_EQ(row.attemptCount, 0) << id;
    }
    EXPECT_EQ(stored("p2-901").status, "pending");  // the 101st due row waits for the next claim
    EXPECT_EQ(stored("later").status, "pending");

    // When it falls due, the retry of priority 1 goes before the waiting priority 2 row.
    clock_.advance(seconds(60));
    // The row is due in 60 seconds and the clock moved exactly 60, so a row is claimable at its
    // due time and not just after it. The hundred rows leased before do not come back.
    EXPECT_EQ(idsOf(runTask(outbox_->claimBatch("T1", "s1"))), (std::vector<std::string>{"later", "p2-901"}));
}

TEST_F(OutboxRepositoryTest, ClaimTakesTheTenantsRowsAndCarriedOverRowsOfItsStoreOnly) {
    const std::string storeS1 = R"({"store_id":"s1"})";
    const std::string oddStore = R"({"store_id":"s1' OR '1'='1"})";
    const std::vector<Row> rows = {
        {.id = "t1"},
        {.id = "t2", .businessId = std::string("T2")},
        {.id = "untenanted-s1", .businessId = std::nullopt, .payload = storeS1},
        {.id = "untenanted-s2", .businessId = std::nullopt, .payload = R"({"store_id":"s2"})"},
        {.id = "untenanted-odd", .businessId = std::nullopt, .payload = oddStore},
        {.id = "untenanted-not-json", .businessId = std::nullopt, .payload = "not json"},
    };
    // A claim changes the rows it takes, so each case starts again from the same six.
    auto freshOutbox = [&] {
        runTask(
            db_->serializedWrite([&](SqlConnection& c) { tables_.syncOutboxEntries().deleteWhere(c, {}); }));
        put(rows);
    };

    struct Case {
        std::string businessId;
        std::string storeId;
        std::vector<std::string> claimed;
    };
    const std::vector<Case> cases = {
        {"T1", "s1", {"t1", "untenanted-s1"}},
        {"T2", "s2", {"t2", "untenanted-s2"}},
        // Not a plain store id: no carried-over row at all, not even the one whose payload names it.
        {"T1", "s1' OR '1'='1", {"t1"}},
        {"T1", std::string(65, 's'), {"t1"}},
        // No tenant: every due sale row.
        {"", "s1", {"t1", "t2", "untenanted-odd", "untenanted-s1", "untenanted-s2"}},
    };
    // The case without a tenant has to stay last, because the check after the loop reads the rows
    // it left behind.
    for (const Case& c : cases) {
        freshOutbox();
        std::vector<std::string> ids = idsOf(runTask(outbox_->claimBatch(c.businessId, c.storeId)));
        // Sorted since only the choice of rows matters here. The row that is not JSON is missing
        // even from the claim without a tenant, because its payload cannot be decoded.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.claimed) << c.businessId << " / " << c.storeId;
    }
    // Only a claim by a tenant writes its code into the carried-over rows it takes.
    EXPECT_EQ(stored("untenanted-s1").businessId, std::nullopt);
    freshOutbox();
    runTask(outbox_->claimBatch("T1", "s1"));
    EXPECT_EQ(stored("untenanted-s1").businessId, "T1");
    EXPECT_EQ(stored("untenanted-s2").businessId, std::nullopt);
}

TEST_F(OutboxRepositoryTest, ARowWhosePayloadDoesNotDecodeIsSetAsideAndTheOthersStillGo) {
    // One payload is cut-off JSON and the other is valid JSON but not an object. Both are due
    // before the good row, so they would hold up the queue if they were not set aside.
    put({{.id = "broken", .dueIn = -10, .payload = "[1, 2"},
         {.id = "list", .dueIn = -5, .payload = "[]"},
         {.id = "good"}});
    EXPECT_EQ(idsOf(runTask(outbox_->claimBatch("T1", "s1"))), (std::vector<std::string>{"good"}));
    for (const char* id : {"broken", "list"}) {
        const SyncOutboxEntry row = stored(id);
        EXPECT_EQ(row.status, "blocked") << id;
        EXPECT_EQ(row.lastErrorCode, "INVALID_PAYLOAD") << id;
        EXPECT_EQ(row.failedAt, now()) << id;
    }
    // They wait on the failed page like any other failure, which still lists them.
    const auto failed = runTask(outbox_->failedItems());
    EXPECT_EQ(failed.size(), 2u);
    // A payload that cannot be decoded is shown as an empty object, so the list can still be
    // built.
    EXPECT_EQ(failed.front().payload, Json::object());
}

TEST_F(OutboxRepositoryTest, TwoDatabasesClaimingTheSameFileAtOnceShareNoRow) {
    std::vector<Row> rows;
    for (int i = 0; i < 150; ++i) {
        rows.push_back({.id = "r" + std::to_string(i), .dueIn = -i});
    }
    put(rows);
    // A second database object on the same file, so the two claims meet in SQLite and not in one
    // object's own queue.
    std::shared_ptr<AppDatabase> other = file_->open();
    OutboxRepository otherOutbox(other, clock_);

    auto both = [&]() -> QCoro::Task<std::pair<std::vector<SyncOutboxItem>, std::vector<SyncOutboxItem>>> {
        // A QCoro task starts running when it is called, so both claims are under way before
        // either is awaited. Awaiting the first before calling the second would put them in
        // sequence.
        auto first = outbox_->claimBatch("T1", "s1");
        auto second = otherOutbox.claimBatch("T1", "s1");
        co_return std::pair{co_await std::move(first), co_await std::move(second)};
    };
    const auto [first, second] = runTask(both());
    std::set<std::string> all;
    for (const auto& id : idsOf(first)) {
        all.insert(id);
    }
    for (const auto& id : idsOf(second)) {
        EXPECT_FALSE(all.contains(id)) << id;
        all.insert(id);
    }
    // A batch holds at most 100, so neither claimer can take all 150 rows. The sum shows that none
    // was missed, and the set that none was taken twice.
    EXPECT_EQ(first.size() + second.size(), 150u);
    EXPECT_EQ(all.size(), 150u);
}

TEST_F(OutboxRepositoryTest, ClaimersOnTwoConnectionsOfTheirOwnShareNoRow) {
    std::vector<Row> rows;
    for (int i = 0; i < 1000; ++i) {
        rows.push_back({.id = "r" + std::to_string(i), .dueIn = -i});
    }
    put(rows);
    // Each claimer drains the outbox on its own connection, as a second process would.
    auto drain = [&](std::vector<std::string>& leased) {
        // Each thread opens its own connection and uses the claimBatch overload that works
        // directly on it.
        SqlConnection connection = file_->connect();
        for (;;) {
            const auto batch = outbox_->claimBatch(connection, "T1", "s1");
            // Leased rows are not offered again, so an empty batch means that nothing is left for
            // this claimer and the loop ends.
            if (batch.empty()) {
                return;
            }
            for (const auto& item : batch) {
                leased.push_back(item.id);
            }
        }
    };
    // One list per thread, read only after both joins, so no lock is needed.
    std::vector<std::string> a;
    std::vector<std::string> b;
    std::thread first([&] { drain(a); });
    std::thread second([&] { drain(b); });
    first.join();
    second.join();

    std::set<std::string> all(a.begin(), a.end());
    for (const auto& id : b) {
        EXPECT_FALSE(all.contains(id)) << id;
        all.insert(id);
    }
    EXPECT_EQ(a.size() + b.size(), 1000u);
    EXPECT_EQ(all.size(), 1000u);
}

TEST_F(OutboxRepositoryTest, LeasesOlderThanFiveMinutesReturnToPending) {
    // The limit is 300 seconds, with one lease a second over it and one a second under. The third
    // row started longest ago but holds no lease, so its age does not count.
    put({{.id = "stale", .dueIn = -400, .status = "processing", .startedAgo = 301},
         {.id = "young", .dueIn = -400, .status = "processing", .startedAgo = 299},
         {.id = "waiting", .dueIn = -400, .status = "retry_wait", .startedAgo = 1000}});
    EXPECT_EQ(runTask(outbox_->recoverStaleLeases()), 1);
    const SyncOutboxEntry stale = stored("stale");
    EXPECT_EQ(stale.status, "pending");
    EXPECT_EQ(stale.startedAt, inSeconds(-301));
    // The due time is left as it was, so the row keeps its place in the queue.
    EXPECT_EQ(stale.availableAt, inSeconds(-400));
    EXPECT_EQ(stored("young").status, "processing");
    EXPECT_EQ(stored("waiting").status, "retry_wait");
}

TEST_F(OutboxRepositoryTest, LeasesTakenBeforeTheProcessStartedReturnToPendingAtOnce) {
    put({{.id = "earlier process", .dueIn = -400, .status = "processing", .startedAgo = 61},
         {.id = "at the start", .dueIn = -400, .status = "processing", .startedAgo = 60},
         {.id = "this process", .dueIn = -400, .status = "processing", .startedAgo = 10},
         {.id = "waiting", .dueIn = -400, .status = "retry_wait", .startedAgo = 1000}});
    // The last argument is the time the process started. Every lease here is younger than five
    // minutes, so only that time can free one: 61 seconds ago is before the start, while 60 is
    // exactly at it and stays.
    OutboxRepository startedAMinuteAgo(db_, clock_, {}, inSeconds(-60));

    EXPECT_EQ(runTask(startedAMinuteAgo.recoverStaleLeases()), 1);
    EXPECT_EQ(stored("earlier process").status, "pending");
    EXPECT_EQ(stored("at the start").status, "processing");
    EXPECT_EQ(stored("this process").status, "processing");
    EXPECT_EQ(stored("waiting").status, "retry_wait");
}

TEST_F(OutboxRepositoryTest, ByDefaultTheLeasesOfAnEarlierProcessAreThoseBeforeTheLibraryLoaded) {
    const DateTime startedAt = OutboxRepository::processStartedAt();
    EXPECT_EQ(OutboxRepository::processStartedAt(), startedAt);
    // The start of the process is real time, so the test clock is set to real time as well before
    // rows are placed relative to it.
    clock_.set(std::chrono::system_clock::now());
    const std::int64_t running =
        (now().microsecondsSinceEpoch() - startedAt.microsecondsSinceEpoch()) / 1'000'000;
    ASSERT_GE(running, 0);
    // The division drops the fraction of a second, so two seconds are added to land before the
    // start for certain: after 3.7 seconds running is 3, and a lease from 5 seconds ago is 1.3
    // seconds older than the process.
    put({{.id = "earlier process", .status = "processing", .startedAgo = running + 2},
         {.id = "this process", .status = "processing", .startedAgo = 0}});
    // Built with the database alone, so the default clock and the default process start are what
    // is tested.
    OutboxRepository onTheDeviceClock(db_);

    EXPECT_EQ(runTask(onTheDeviceClock.recoverStaleLeases()), 1);
    EXPECT_EQ(stored("earlier process").status, "pending");
    EXPECT_EQ(stored("this process").status, "processing");
}

TEST_F(OutboxRepositoryTest, TheEighthFailedDeliveryFailsTheRowForGood) {
    put({{.id = "sale"}});
    // The result says whether the row has now failed for good. With a limit of 8 attempts the
    // first seven calls return false, and the eighth, below, returns true.
    for (int attempt = 1; attempt <= 7; ++attempt) {
        ASSERT_FALSE(
            runTask(outbox_->markRetryOrFailed("sale", inSeconds(attempt), "SERVER_TEMPORARY", "busy")));
    }
    SyncOutboxEntry row = stored("sale");
    EXPECT_EQ(row.status, "retry_wait");
    EXPECT_EQ(row.attemptCount, 7);
    EXPECT_EQ(row.availableAt, inSeconds(7));
    EXPECT_EQ(row.failedAt, std::nullopt);

    EXPECT_TRUE(runTask(outbox_->markRetryOrFailed("sale", inSeconds(8), "NETWORK_ERROR", std::nullopt)));
    row = stored("sale");
    EXPECT_EQ(row.status, "failed");
    EXPECT_EQ(row.attemptCount, 8);
    EXPECT_EQ(row.availableAt, inSeconds(8));
    EXPECT_EQ(row.failedAt, now());
    EXPECT_EQ(row.lastErrorCode, "NETWORK_ERROR");
    // The message of the last attempt replaces the earlier one even when there is none, so "busy"
    // does not stay beside a newer code.
    EXPECT_EQ(row.lastErrorMessage, std::nullopt);

    // An unknown id is not an error and does not count as a final failure.
    EXPECT_FALSE(runTask(outbox_->markRetryOrFailed("gone", now(), "SERVER_TEMPORARY", "busy")));
}

TEST_F(OutboxRepositoryTest, CompletedAndRejectedRowsKeepTheirAttemptCount) {
    put({{.id = "ok"}, {.id = "rejected"}});
    runTask(outbox_->markRetryOrFailed("ok", now(), "SERVER_TEMPORARY", "busy"));
    runTask(outbox_->markRetryOrFailed("rejected", now(), "SERVER_TEMPORARY", "busy"));
    // Moves the clock on, so the completion and failure times can be told apart from the time of
    // the first attempt.
    clock_.advance(seconds(30));
    runTask(outbox_->markCompleted("ok"));
    runTask(outbox_->markPermanentlyFailed("rejected", "Customer is required"));

    const SyncOutboxEntry ok = stored("ok");
    EXPECT_EQ(ok.status, "completed");
    EXPECT_EQ(ok.completedAt, now());
    EXPECT_EQ(ok.attemptCount, 1);
    // Completing a row leaves the error of its earlier attempt in place, whereas a permanent
    // failure writes its own code and message.
    EXPECT_EQ(ok.lastErrorCode, "SERVER_TEMPORARY");
    const SyncOutboxEntry rejected = stored("rejected");
    EXPECT_EQ(rejected.status, "failed");
    EXPECT_EQ(rejected.failedAt, now());
    EXPECT_EQ(rejected.attemptCount, 1);
    EXPECT_EQ(rejected.lastErrorCode, "VALIDATION_ERROR");
    EXPECT_EQ(rejected.lastErrorMessage, "Customer is required");
}

TEST_F(OutboxRepositoryTest, RequeueMakesAFailedRowDueAtOnceAndKeepsItsLastError) {
    put({{.id = "sale", .dueIn = 500, .status = "failed", .failedAgo = 60}});
    // Puts the row at its limit of 8 attempts. If a requeue kept that count, the next failed
    // delivery would end the row again at once.
    runTask(db_->serializedWrite([](SqlConnection& c) {
        c.execute(
            "UPDATE sync_outbox_entries SET attempt_count = 8, last_error_message = 'busy' WHERE id = "
            "'sale'");
    }));
    runTask(outbox_->requeue("sale"));
    const SyncOutboxEntry row = stored("sale");
    EXPECT_EQ(row.status, "pending");
    EXPECT_EQ(row.attemptCount, 0);
    EXPECT_EQ(row.availableAt, now());
    // The old failure time and message stay as a record; status, count and due time are what make
    // the row claimable.
    EXPECT_EQ(row.failedAt, inSeconds(-60));
    EXPECT_EQ(row.lastErrorMessage, "busy");
    // The row was not due for another 500 seconds, so being claimed now shows that the due time
    // was moved.
    EXPECT_EQ(idsOf(runTask(outbox_->claimBatch("T1", "s1"))), (std::vector<std::string>{"sale"}));
}

TEST_F(OutboxRepositoryTest, RequeueAllTakesTheFiveHundredNewestFailures) {
    std::vector<Row> rows;
    for (int i = 0; i < 600; ++i) {
        // Spreads the three failure statuses evenly. A smaller number is a newer failure, so f0 to
        // f499 are the 500 to requeue; f499 was blocked, and f500, the first one left, is a
        // conflict (500 % 3 is 2).
        const char* status = i % 3 == 0 ? "failed" : (i % 3 == 1 ? "blocked" : "conflict");
        rows.push_back({.id = "f" + std::to_string(i), .status = status, .failedAgo = i});
    }
    put(rows);
    EXPECT_EQ(runTask(outbox_->requeueAllFailed()), 500);
    EXPECT_EQ(stored("f0").status, "pending");
    EXPECT_EQ(stored("f499").status, "pending");
    EXPECT_EQ(stored("f500").status, "conflict");
    // These are the 100 rows that the limit left behind; a second call would be needed for them.
    EXPECT_EQ(runTask(outbox_->failedItems()).size(), 100u);
}

TEST_F(OutboxRepositoryTest, PendingSaleProductIdsCoverEverySaleNotYetDelivered) {
    const auto sale = [](const std::string& lines) { return R"({"lines":)" + lines + "}"; };
    put({{.id = "pending",
          .payload = sale(R"([{"store_product_id":" p1 "},{"store_product_id":"p2"},{"qty":1}])")},
         {.id = "failed",
          .status = "failed",
          .payload = sale(R"([{"store_product_id":"p1"},{"store_product_id":7}])")},
         {.id = "completed", .status = "completed", .payload = sale(R"([{"store_product_id":"done"}])")},
         {.id = "cancelled", .status = "cancelled", .payload = sale(R"([{"store_product_id":"gone"}])")},
         {.id = "no-lines", .payload = R"({"lines":{"store_product_id":"x"}})"},
         {.id = "broken", .payload = "{"},
         {.id = "odd-lines",
          .payload = sale(R"([1, null, {"store_product_id":"  "}, {"store_product_id":null}])")}});
    // Ids are trimmed, a number becomes text, and p1 from two sales appears once. Completed and
    // cancelled sales add nothing, nor do lines without an id, blank or null ids, lines that are
    // not an array, and payloads that do not parse. A failed sale still counts, as it has not been
    // delivered.
    EXPECT_EQ(runTask(outbox_->pendingSaleProductIds()), (std::set<std::string>{"7", "p1", "p2"}));
}

TEST_F(OutboxRepositoryTest, PendingSummaryCountsAndListsByAggregateType) {
    put({{.id = "s-old", .dueIn = 0},
         {.id = "s-retry", .status = "retry_wait"},
         {.id = "s-done", .status = "completed"},
         {.id = "c-1", .aggregateType = "customer"}});
    auto counts = runTask(outbox_->countsByDomain());
    // Sorted here so that the check does not depend on the order in which the groups are returned.
    std::sort(counts.begin(), counts.end(),
              [](const auto& a, const auto& b) { return a.aggregateType < b.aggregateType; });
    // A sale waiting for a retry counts as pending while the completed one does not, which gives
    // two sales and one customer.
    EXPECT_EQ(counts, (std::vector<SyncOutboxDomainCount>{{"customer", 1}, {"sale", 2}}));
    EXPECT_EQ(idsOf(runTask(outbox_->pendingItemsByDomain("sale"))),
              (std::vector<std::string>{"s-old", "s-retry"}));
}

}  // namespace
}  // namespace nelvo
