#include "features/sync/data/sale_push_settlement.h"
#include "features/sync/data/sync_remote_data_source.h"

#include "outbox_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using db::SyncOutboxEntry;
using test::idsOf;
using test::runTask;

class SalePushSettlementTest : public test::OutboxTest {
protected:
    // The spread always drawn at its lowest, so waits are exact: attempt 1 waits 4 s.
    SyncRetryPolicy policy_{{}, [](std::int64_t low, std::int64_t) { return low; }};

    SalePushSettlement settlement() { return SalePushSettlement(*outbox_, clock_, policy_); }
    std::vector<SyncOutboxItem> claim() { return runTask(outbox_->claimBatch("T1", "s1")); }
    void setAttempts(const std::string& id, int attempts) {
        runTask(db_->serializedWrite([&](SqlConnection& c) {
            c.execute("UPDATE sync_outbox_entries SET attempt_count = ? WHERE id = ?", attempts, id);
        }));
    }
};

TEST_F(SalePushSettlementTest, EveryClaimedRowGetsAnOutcomeFromTheAnswer) {
    put({{.id = "synced", .payload = R"({"client_reference":"ref-synced"})"},
         {.id = "invalid", .payload = R"({"client_reference":"ref-invalid"})"},
         {.id = "busy", .payload = R"({"client_reference":"ref-busy"})"},
         {.id = "unanswered"}});
    SalePushAnswer answer;
    answer.synced = {"ref-synced", "not-claimed"};
    answer.rejected = {{"ref-invalid", "Customer is required", true}, {"ref-busy", "Try later", false}};

    const SalePushSettlementResult result = runTask(settlement().settleAnswer(claim(), answer));

    ASSERT_EQ(result.completed.size(), 1u);
    EXPECT_EQ(result.completed[0].first, "ref-synced");
    EXPECT_EQ(result.completed[0].second.id, "synced");
    ASSERT_EQ(result.failedForGood.size(), 1u);
    EXPECT_EQ(result.failedForGood[0].item.id, "invalid");
    EXPECT_EQ(result.failedForGood[0].reason, "Customer is required");

    EXPECT_EQ(stored("synced").status, "completed");
    EXPECT_EQ(stored("invalid").lastErrorCode, "VALIDATION_ERROR");
    const SyncOutboxEntry busy = stored("busy");
    EXPECT_EQ(busy.status, "retry_wait");
    EXPECT_EQ(busy.availableAt, inSeconds(4));
    EXPECT_EQ(busy.lastErrorMessage, "Try later");
    // Matched by its aggregate id, found in neither list: due again at once rather than at next start.
    const SyncOutboxEntry unanswered = stored("unanswered");
    EXPECT_EQ(unanswered.status, "retry_wait");
    EXPECT_EQ(unanswered.availableAt, now());
    EXPECT_EQ(unanswered.lastErrorCode, "SERVER_TEMPORARY");
    EXPECT_EQ(idsOf(claim()), (std::vector<std::string>{"unanswered"}));
}

TEST_F(SalePushSettlementTest, AWholeRequestFailureWaitsForRetryAfterAndFailsExhaustedRowsVisibly) {
    put({{.id = "fresh"}, {.id = "last-try"}});
    setAttempts("last-try", 7);

    const SalePushSettlementResult result = runTask(settlement().settleRequestFailure(
        claim(), "RATE_LIMITED", "Too many requests", std::chrono::milliseconds(60'000)));

    const SyncOutboxEntry fresh = stored("fresh");
    EXPECT_EQ(fresh.status, "retry_wait");
    EXPECT_EQ(fresh.availableAt, inSeconds(60));
    EXPECT_EQ(fresh.lastErrorCode, "RATE_LIMITED");
    EXPECT_EQ(stored("last-try").status, "failed");
    ASSERT_EQ(result.failedForGood.size(), 1u);
    EXPECT_EQ(result.failedForGood[0].item.id, "last-try");
    EXPECT_EQ(result.failedForGood[0].reason, "Too many requests");
    EXPECT_TRUE(result.completed.empty());
}

// A push whose answer never came may be held by the service: its rows wait one time together
// (a spread drawn anew for each row would split them) and come back as the same batch, in their
// first order, ahead of any sale made since, until an answer is read.
TEST_F(SalePushSettlementTest, ABatchWithoutAnAnswerStaysOneBatchUntilAnAnswerIsRead) {
    std::int64_t draws = 0;
    const SyncRetryPolicy spreading{
        {}, [&draws](std::int64_t low, std::int64_t high) { return ++draws % 2 == 0 ? low : high; }};
    put({{.id = "c", .dueIn = -3}, {.id = "a", .dueIn = -2}, {.id = "b", .dueIn = -1}});
    setAttempts("a", 2);
    const std::vector<SyncOutboxItem> first = claim();
    ASSERT_EQ(idsOf(first), (std::vector<std::string>{"c", "a", "b"}));
    runTask(SalePushSettlement(*outbox_, clock_, spreading)
                .settleRequestFailure(first, "NETWORK_ERROR", "cut off", std::nullopt));
    // One wait for all three, that of the least tried row (attempt 1: 4 to 6 s).
    const DateTime due = stored("a").availableAt;
    EXPECT_EQ(stored("b").availableAt, due);
    EXPECT_EQ(stored("c").availableAt, due);
    EXPECT_GE(due.microsecondsSinceEpoch(), inSeconds(4).microsecondsSinceEpoch());
    EXPECT_LE(due.microsecondsSinceEpoch(), inSeconds(6).microsecondsSinceEpoch());

    // A sale made meanwhile and due first neither joins nor holds back the batch.
    put({{.id = "new", .dueIn = 0}});
    clock_.advance(std::chrono::seconds(60));
    const std::vector<SyncOutboxItem> again = claim();
    EXPECT_EQ(idsOf(again), idsOf(first));
    // No answer again, and then the process dies with the batch leased: still the same batch.
    runTask(settlement().settleRequestFailure(again, "NETWORK_ERROR", "cut off", std::nullopt));
    clock_.advance(std::chrono::seconds(600));
    EXPECT_EQ(idsOf(claim()), idsOf(first));
    clock_.advance(std::chrono::seconds(301));
    runTask(outbox_->recoverStaleLeases());
    const std::vector<SyncOutboxItem> recovered = claim();
    EXPECT_EQ(idsOf(recovered), idsOf(first));

    // An answer read releases the rows: the one it left out goes with the new sale next time.
    SalePushAnswer answer;
    answer.synced = {"c", "b"};
    runTask(settlement().settleAnswer(recovered, answer));
    EXPECT_EQ(idsOf(claim()), (std::vector<std::string>{"new", "a"}));
}

std::vector<Json> payloadsOf(const std::vector<SyncOutboxItem>& items) {
    std::vector<Json> payloads;
    for (const SyncOutboxItem& item : items) {
        payloads.push_back(item.payload);
    }
    return payloads;
}

// The process dies (or the disk fails) while an answer is being recorded. Had the first rows left
// the batch alone, the rest would go again as a smaller batch under a new command id, which the
// service would take as new sales; recorded in one unit, the whole batch goes again as the same
// command, and the service answers it from what it stored.
TEST_F(SalePushSettlementTest, AnAnswerIsRecordedWholeOrNotAtAll) {
    put({{.id = "a", .payload = R"({"client_reference":"ref-a"})"},
         {.id = "b", .payload = R"({"client_reference":"ref-b"})"},
         {.id = "c", .payload = R"({"client_reference":"ref-c"})"}});
    const std::vector<SyncOutboxItem> sent = claim();
    ASSERT_EQ(sent.size(), 3u);
    runTask(db_->serializedWrite([](SqlConnection& c) {
        c.execute(
            "CREATE TRIGGER refuse_b BEFORE UPDATE OF status ON sync_outbox_entries WHEN NEW.id = 'b' "
            "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    }));
    SalePushAnswer answer;
    answer.synced = {"ref-a", "ref-b", "ref-c"};
    EXPECT_ANY_THROW(runTask(settlement().settleAnswer(sent, answer)));
    runTask(db_->serializedWrite([](SqlConnection& c) { c.execute("DROP TRIGGER refuse_b"); }));

    EXPECT_EQ(stored("a").status, "processing");
    clock_.advance(OutboxRepository::kLeaseTimeout + std::chrono::seconds(1));
    runTask(outbox_->recoverStaleLeases());
    const std::vector<SyncOutboxItem> again = claim();
    EXPECT_EQ(idsOf(again), idsOf(sent));
    EXPECT_EQ(SyncRemoteDataSource::syncPushCommandId(payloadsOf(again)),
              SyncRemoteDataSource::syncPushCommandId(payloadsOf(sent)));

    const SalePushSettlementResult result = runTask(settlement().settleAnswer(again, answer));
    EXPECT_EQ(result.completed.size(), 3u);
    EXPECT_TRUE(claim().empty());
}

TEST_F(SalePushSettlementTest, RowsClaimedButNotSentAreDueAgainAtOnce) {
    put({{.id = "a"}, {.id = "b"}});
    const SalePushSettlementResult result =
        runTask(settlement().settleNotSent(claim(), "No authenticated session is available."));
    EXPECT_TRUE(result.failedForGood.empty());
    std::vector<std::string> again = idsOf(claim());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace nelvo
