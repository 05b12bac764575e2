/*
 * Runs the sync bookkeeping and the sync data source against one shared test database and one
 * fixed clock. Rows go in through the typed tables, raw SQL or the classes themselves, and the
 * answers of both classes are then checked against known counts and times. What one class writes
 * the other must see, so several tests record through the data source and ask the bookkeeping.
 */
#include "database/sync/sync_bookkeeping.h"
#include "features/sync/data/sync_local_data_source.h"

#include "fixed_clock.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

using db::SyncOutboxEntriesCompanion;
using db::SyncSessionEntriesCompanion;
using test::runTask;

DateTime at(std::int64_t seconds) {
    return DateTime::fromMillisecondsSinceEpoch(seconds * 1000);
}

class SyncBookkeepingTest : public test::TempDirTest {
protected:
    // The file object comes first because it opens the database, and both classes under test take
    // that same database and clock.
    void SetUp() override {
        TempDirTest::SetUp();
        file_.emplace(path());
        db_ = file_->open();
        bookkeeping_.emplace(db_, clock_);
        // The counter is raised before use, so the ids handed out are "failure-1", "failure-2" and
        // so on, with no repeat within a test.
        source_.emplace(db_, clock_, [this] { return "failure-" + std::to_string(++ids_); });
    }

    // The id also serves as aggregate id and idempotency key, so rows with different ids differ in
    // all three and are not taken for a second entry of the same sale.
    void addOutboxRow(const std::string& id, const std::string& status, std::int64_t createdAt = 100) {
        runTask(db_->serializedWrite([&](SqlConnection& c) {
            tables_.syncOutboxEntries().insert(c, SyncOutboxEntriesCompanion{.id = id,
                                                                             .aggregateType = "sale",
                                                                             .aggregateId = id,
                                                                             .eventType = "sale.create",
                                                                             .operation = "create",
                                                                             .payloadJson = "{}",
                                                                             .status = status,
                                                                             .createdAt = at(createdAt),
                                                                             .availableAt = at(createdAt),
                                                                             .idempotencyKey = id});
        }));
    }
    // Session i starts at second 1000 + i, so a higher number is a newer session: "s149" starts at
    // 1149.
    void addSessions(int count) {
        runTask(db_->serializedWrite([&](SqlConnection& c) {
            for (int i = 0; i < count; ++i) {
                tables_.syncSessionEntries().insert(c,
                                                    SyncSessionEntriesCompanion{.id = "s" + std::to_string(i),
                                                                                .startedAt = at(1000 + i),
                                                                                .trigger = "scheduled",
                                                                                .mode = "automatic"});
            }
        }));
    }
    // Nothing is sorted here; the order is the one recentSyncSessions gives, which is what the
    // history test checks.
    std::vector<std::string> sessionIdsNewestFirst() {
        std::vector<std::string> ids;
        for (const auto& session : runTask(bookkeeping_->recentSyncSessions())) {
            ids.push_back(session.id);
        }
        return ids;
    }
    // Counts the table itself, because recentSyncSessions lists only part of a long history and
    // could not show what pruning left.
    std::int64_t storedSessions() {
        return runTask(db_->read([&](SqlConnection& c) { return tables_.syncSessionEntries().count(c); }));
    }

    // Members are destroyed in reverse order: the two classes go first, then the database handle,
    // then its file and the clock they were given.
    test::FixedClock clock_;
    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    std::optional<SyncBookkeeping> bookkeeping_;
    std::optional<SyncLocalDataSource> source_;
    db::AppDatabaseBase tables_;
    int ids_ = 0;
};

TEST_F(SyncBookkeepingTest, AnEmptyDatabaseAnswersZeroAndNothing) {
    EXPECT_EQ(runTask(bookkeeping_->pendingSyncCount()), 0);
    EXPECT_EQ(runTask(bookkeeping_->failedSyncCount()), 0);
    EXPECT_EQ(runTask(bookkeeping_->lastSuccessfulSyncAt()), std::nullopt);
    EXPECT_EQ(runTask(bookkeeping_->lastFailedSyncAt()), std::nullopt);
    EXPECT_EQ(runTask(bookkeeping_->lastSyncFailureReason()), std::nullopt);
    EXPECT_EQ(runTask(bookkeeping_->oldestPendingOutboxCreatedAt()), std::nullopt);
    EXPECT_EQ(runTask(bookkeeping_->resourceCursorId("products")), std::nullopt);
    EXPECT_TRUE(runTask(bookkeeping_->recentSyncSessions()).empty());
    // Pruning with nothing to prune has to finish without an error and add no row.
    runTask(bookkeeping_->pruneSyncSessionHistory());
    EXPECT_EQ(storedSessions(), 0);
}

TEST_F(SyncBookkeepingTest, CountsTakePendingAndFailedStatusesOfTheOutboxAndTheDocumentCommands) {
    const std::vector<std::string> statuses = {"pending",    "scheduled", "processing",
                                               "retry_wait", "completed", "failed",
                                               "conflict",   "cancelled", "blocked"};
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // Creation times fall by 10 with each status: pending 500, scheduled 490, processing 480,
        // retry_wait 470, completed 460, down to blocked at 420. Five rows are thus older than the
        // oldest pending one, and a query that forgot the status filter would answer 420.
        addOutboxRow("o-" + statuses[i], statuses[i], 500 - static_cast<std::int64_t>(i) * 10);
    }
    EXPECT_EQ(runTask(bookkeeping_->pendingSyncCount()), 4);
    // The rows the failed operations page lists: failed, blocked and conflicting.
    EXPECT_EQ(runTask(bookkeeping_->failedSyncCount()), 3);
    // The oldest of the four pending rows, not the older completed or failed ones.
    EXPECT_EQ(runTask(bookkeeping_->oldestPendingOutboxCreatedAt()), at(470));

    // The document store's command outbox joins the counts: queued, retrying and sending commands
    // are pending, rejected ones failed, acknowledged ones neither.
    runTask(db_->serializedWrite([&](SqlConnection& c) {
        // Numbers the ids because "rejected" occurs twice and a key made from the status would
        // collide.
        int n = 0;
        for (const char* status : {"queued", "retry", "sending", "rejected", "rejected", "acked"}) {
            const std::string id = "cmd-" + std::to_string(n++);
            tables_.documentCommandOutboxEntries().insert(
                c, db::DocumentCommandOutboxEntriesCompanion{.id = id,
                                                             .aggregateType = "document",
                                                             .aggregateLocalId = "d1",
                                                             .commandType = "update_document",
                                                             .idempotencyKey = id,
                                                             .payloadJson = "{}",
                                                             .status = std::string(status),
                                                             .createdAt = at(100),
                                                             .updatedAt = at(100)});
        }
    }));
    EXPECT_EQ(runTask(bookkeeping_->pendingDocumentCommandCount()), 3);
    // A failed pass is no failed operation.
    runTask(source_->recordFailure("offline"));
    runTask(source_->recordFailure("offline"));
    // The data source has to give the same sums as the bookkeeping: 4 outbox rows plus 3 commands
    // pending, 3 outbox rows plus 2 rejected commands failed. The two recorded failures would make
    // the second sum 7 if they were counted.
    EXPECT_EQ(runTask(source_->pendingJobs()), 4 + 3);
    EXPECT_EQ(runTask(source_->failedJobs()), 3 + 2);
    EXPECT_EQ(runTask(bookkeeping_->pendingSyncCount()), 4 + 3);
    EXPECT_EQ(runTask(bookkeeping_->failedSyncCount()), 3 + 2);
}

TEST_F(SyncBookkeepingTest, MarkSuccessStampsTheTimeAndClearsTheFailureLog) {
    addOutboxRow("o-failed", "failed");
    for (const char* reason : {"first", "second", "third"}) {
        runTask(source_->recordFailure(reason));
        // The clock moves after each failure, so with a start at T the failures fall at T, T+10
        // and T+20 and the clock ends at T+30. The last failure is therefore ten seconds before
        // now.
        clock_.advance(std::chrono::seconds(10));
    }
    // Failed passes are logged but are no failed operations: only the outbox row counts.
    EXPECT_EQ(runTask(source_->failedJobs()), 1);
    EXPECT_EQ(runTask(bookkeeping_->lastSyncFailureReason()), "third");
    EXPECT_EQ(runTask(source_->lastFailedSyncAt()), DateTime::now(clock_).addMicroseconds(-10'000'000));
    const auto payload = runTask(db_->read([](SqlConnection& c) {
        // There is no ORDER BY, so whichever of the three failure rows comes first may answer; the
        // check relies on them having the same payload.
        return c.queryValue<std::string>("SELECT payload_json FROM sync_failure_entries LIMIT 1");
    }));
    EXPECT_EQ(payload, R"({"resource":"foundation"})");

    // The time is passed in and differs from the clock's, which shows that the given time is
    // stored. Success empties the failure log but leaves the failed outbox row, so failedJobs
    // stays at 1.
    runTask(source_->markSuccess(at(5000)));
    EXPECT_EQ(runTask(source_->failedJobs()), 1);
    EXPECT_EQ(runTask(source_->lastFailedSyncAt()), std::nullopt);
    EXPECT_EQ(runTask(bookkeeping_->lastSyncFailureReason()), std::nullopt);
    EXPECT_EQ(runTask(source_->lastSuccessfulSyncAt()), at(5000));
}

TEST_F(SyncBookkeepingTest, HistoryKeepsTheHundredNewestAndListsFifty) {
    // Of s0 to s149, pruning keeps the hundred newest, s50 to s149, and the list shows the newest
    // fifty of those, s149 down to s100.
    addSessions(150);
    runTask(bookkeeping_->pruneSyncSessionHistory());
    EXPECT_EQ(storedSessions(), 100);
    const std::vector<std::string> listed = sessionIdsNewestFirst();
    ASSERT_EQ(listed.size(), 50u);
    EXPECT_EQ(listed.front(), "s149");
    EXPECT_EQ(listed.back(), "s100");
    // The oldest kept is the hundredth newest.
    const auto oldest = runTask(db_->read([](SqlConnection& c) {
        return c.queryValue<std::string>("SELECT id FROM sync_session_entries ORDER BY started_at LIMIT 1");
    }));
    EXPECT_EQ(oldest, "s50");
}

TEST_F(SyncBookkeepingTest, UpdatingASessionWritesOnlyTheGivenFields) {
    addSessions(1);
    // Start, trigger and mode are left unset in this companion and must keep their stored values;
    // a write of the whole row would lose them.
    runTask(bookkeeping_->updateSyncSession(
        "s0",
        SyncSessionEntriesCompanion{.finishedAt = at(2000), .result = "failed", .errorMessage = "offline"}));
    const auto sessions = runTask(bookkeeping_->recentSyncSessions());
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].startedAt, at(1000));
    EXPECT_EQ(sessions[0].trigger, "scheduled");
    EXPECT_EQ(sessions[0].finishedAt, at(2000));
    EXPECT_EQ(sessions[0].result, "failed");
    EXPECT_EQ(sessions[0].errorMessage, "offline");
}

TEST_F(SyncBookkeepingTest, CursorIdIsTheNonEmptyTextLastIdOnly) {
    // Only a JSON object with a non-empty string under last_id yields an id. The number 42 is not
    // turned into text, and broken JSON or an array gives nothing instead of an error.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"{}", std::nullopt},       {R"({"last_id":""})", std::nullopt}, {R"({"last_id":42})", std::nullopt},
        {"not json", std::nullopt}, {R"(["abc"])", std::nullopt},        {R"({"last_id":"abc"})", "abc"},
    };
    for (const auto& [metadata, expected] : cases) {
        runTask(db_->serializedWrite([&](SqlConnection& c) {
            // The resource is the table's key, so each pass replaces the metadata of the pass
            // before.
            c.execute(
                "INSERT OR REPLACE INTO sync_cursor_entries (resource, metadata_json) VALUES ('products', ?)",
                metadata);
        }));
        EXPECT_EQ(runTask(bookkeeping_->resourceCursorId("products")), expected) << metadata;
    }
}

TEST_F(SyncBookkeepingTest, CursorWritesReplaceTheWholeRow) {
    runTask(bookkeeping_->setResourceCursor("products", at(100), "p-9"));
    EXPECT_EQ(runTask(bookkeeping_->resourceCursor("products")), at(100));
    EXPECT_EQ(runTask(bookkeeping_->resourceCursorId("products")), "p-9");

    // The write without an id must remove "p-9"; kept beside the newer time it would pair an old
    // id with the wrong position.
    runTask(bookkeeping_->setResourceCursor("products", at(200), std::nullopt));
    EXPECT_EQ(runTask(bookkeeping_->resourceCursor("products")), at(200));
    EXPECT_EQ(runTask(bookkeeping_->resourceCursorId("products")), std::nullopt);

    // Marking a success rewrites the "pos_core" cursor row as a whole, so an id stored there
    // earlier must be gone afterwards.
    runTask(bookkeeping_->setResourceCursor("pos_core", at(300), "left over"));
    runTask(bookkeeping_->markSyncSuccess(at(400)));
    EXPECT_EQ(runTask(bookkeeping_->lastSuccessfulSyncAt()), at(400));
    EXPECT_EQ(runTask(bookkeeping_->resourceCursorId("pos_core")), std::nullopt);
}

}  // namespace
}  // namespace nelvo
