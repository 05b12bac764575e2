/*
 * Holds the sync tables to a fixed shape from two sides. The create statements in the global table
 * registry are compared with literal text, without a database. A second group of tests inserts
 * rows into a fresh test database and reads them back, to show which values the tables fill in
 * themselves and that a sale cannot enter the outbox twice.
 */
#include "database/core/sql_error.h"
#include "database/core/table_registry.h"
#include "database/schema/app_database_base.h"

#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace nelvo::db {
namespace {

using test::runTask;

// The statements files in the field were created with before the sync tables moved onto the typed
// table layer. A file created by this build must be indistinguishable from theirs.
const std::vector<std::pair<std::string, std::string>> kEarlierStatements = {
    {"sync_outbox_entries",
     R"sql(CREATE TABLE IF NOT EXISTS "sync_outbox_entries" ("id" TEXT NOT NULL, )sql"
     R"sql("business_id" TEXT NULL, "branch_id" TEXT NULL, "device_id" TEXT NULL, )sql"
     R"sql("aggregate_type" TEXT NOT NULL, "aggregate_id" TEXT NOT NULL, )sql"
     R"sql("event_type" TEXT NOT NULL, "operation" TEXT NOT NULL, "payload_json" TEXT NOT NULL, )sql"
     R"sql("payload_hash" TEXT NULL, "priority" INTEGER NOT NULL DEFAULT 2, )sql"
     R"sql("status" TEXT NOT NULL DEFAULT 'pending', "attempt_count" INTEGER NOT NULL DEFAULT 0, )sql"
     R"sql("max_attempts" INTEGER NOT NULL DEFAULT 8, "created_at" INTEGER NOT NULL, )sql"
     R"sql("available_at" INTEGER NOT NULL, "started_at" INTEGER NULL, )sql"
     R"sql("completed_at" INTEGER NULL, "failed_at" INTEGER NULL, "last_error_code" TEXT NULL, )sql"
     R"sql("last_error_message" TEXT NULL, "idempotency_key" TEXT NOT NULL, )sql"
     R"sql("correlation_id" TEXT NULL, "batch_id" TEXT NULL, )sql"
     R"sql("local_version" INTEGER NOT NULL DEFAULT 1, "server_version" INTEGER NULL, )sql"
     R"sql("metadata_json" TEXT NOT NULL DEFAULT '{}', PRIMARY KEY ("id"));)sql"},
    {"sync_session_entries",
     R"sql(CREATE TABLE IF NOT EXISTS "sync_session_entries" ("id" TEXT NOT NULL, )sql"
     R"sql("started_at" INTEGER NOT NULL, "finished_at" INTEGER NULL, "trigger" TEXT NOT NULL, )sql"
     R"sql("mode" TEXT NOT NULL, "result" TEXT NOT NULL DEFAULT 'running', )sql"
     R"sql("uploaded_count" INTEGER NOT NULL DEFAULT 0, )sql"
     R"sql("downloaded_count" INTEGER NOT NULL DEFAULT 0, )sql"
     R"sql("failed_count" INTEGER NOT NULL DEFAULT 0, "conflict_count" INTEGER NOT NULL DEFAULT 0, )sql"
     R"sql("bytes_sent" INTEGER NOT NULL DEFAULT 0, "bytes_received" INTEGER NOT NULL DEFAULT 0, )sql"
     R"sql("error_message" TEXT NULL, PRIMARY KEY ("id"));)sql"},
    {"sync_failure_entries",
     R"sql(CREATE TABLE IF NOT EXISTS "sync_failure_entries" ("id" TEXT NOT NULL, )sql"
     R"sql("resource" TEXT NOT NULL, "reason" TEXT NOT NULL, "payload_json" TEXT NOT NULL, )sql"
     R"sql("failed_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)sql"},
    {"sync_cursor_entries",
     R"sql(CREATE TABLE IF NOT EXISTS "sync_cursor_entries" ("resource" TEXT NOT NULL, )sql"
     R"sql("last_synced_at" INTEGER NULL, "metadata_json" TEXT NOT NULL DEFAULT '{}', )sql"
     R"sql(PRIMARY KEY ("resource"));)sql"},
};

TEST(SyncTablesTest, StatementsAreTheOnesEarlierFilesWereCreatedWith) {
    // The comparison is of exact text, so column order, quoting, NULL marks, defaults and spacing
    // all count. Adding or moving a column in one of these four tables fails here, even where
    // SQLite would treat both statements alike.
    for (const auto& [table, statement] : kEarlierStatements) {
        const TableEntry* entry = TableRegistry::global().find(table);
        // An unknown name gives a null entry, so the test has to stop here before the next line
        // reads through the pointer.
        ASSERT_NE(entry, nullptr) << table;
        EXPECT_EQ(entry->createStatement, statement) << table;
    }
}

// Gives each test its own database file. The statement test above does without this fixture
// because it only reads the registry.
class SyncTablesDatabaseTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The file object has to exist before it can open the database, and the base class has run
        // its own set-up before path() is asked for.
        file_.emplace(path());
        db_ = file_->open();
    }

    // Takes whole seconds and passes on milliseconds: at(100) is 100000 ms after the epoch.
    static DateTime at(std::int64_t seconds) { return DateTime::fromMillisecondsSinceEpoch(seconds * 1000); }

    // Declared before the database handle, so the handle is released first when the fixture is
    // destroyed.
    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    // Reaches the typed tables without owning a connection; each call is given the one it should
    // run on.
    AppDatabaseBase tables_;
};

TEST_F(SyncTablesDatabaseTest, RowsWithOnlyTheirRequiredColumnsReadBackTheDefaults) {
    // Only columns that are required and have no default are set. The rest must come from the
    // create statements: for the outbox row priority 2, status "pending", 0 attempts of at most 8,
    // local version 1 and metadata "{}".
    runTask(db_->serializedWrite([&](SqlConnection& c) {
        tables_.syncOutboxEntries().insert(c, SyncOutboxEntriesCompanion{.id = "o1",
                                                                         .aggregateType = "sale",
                                                                         .aggregateId = "ref-1",
                                                                         .eventType = "sale.create",
                                                                         .operation = "create",
                                                                         .payloadJson = "{}",
                                                                         .createdAt = at(100),
                                                                         .availableAt = at(100),
                                                                         .idempotencyKey = "ref-1"});
        tables_.syncSessionEntries().insert(
            c, SyncSessionEntriesCompanion{
                   .id = "s1", .startedAt = at(100), .trigger = "manual", .mode = "automatic"});
        tables_.syncCursorEntries().insert(c, SyncCursorEntriesCompanion{.resource = "products"});
    }));

    const auto outbox =
        runTask(db_->read([&](SqlConnection& c) { return tables_.syncOutboxEntries().findByKey(c, "o1"); }));
    // Ends the test if the row was not found, since the comparison below dereferences the result.
    ASSERT_TRUE(outbox);
    // The whole row is compared, including fields not named here. Nullable columns such as
    // started_at must match the initial values of the struct, so a column that suddenly gets a
    // default fails this check too.
    EXPECT_EQ(*outbox, (SyncOutboxEntry{.id = "o1",
                                        .aggregateType = "sale",
                                        .aggregateId = "ref-1",
                                        .eventType = "sale.create",
                                        .operation = "create",
                                        .payloadJson = "{}",
                                        .priority = 2,
                                        .status = "pending",
                                        .attemptCount = 0,
                                        .maxAttempts = 8,
                                        .createdAt = at(100),
                                        .availableAt = at(100),
                                        .idempotencyKey = "ref-1",
                                        .localVersion = 1,
                                        .metadataJson = "{}"}));

    const auto session =
        runTask(db_->read([&](SqlConnection& c) { return tables_.syncSessionEntries().findByKey(c, "s1"); }));
    ASSERT_TRUE(session);
    // The result "running" is the one text the table supplies here. The upload, download, failure,
    // conflict and byte counters default to 0 in the table and are compared with the initial
    // values of the struct.
    EXPECT_EQ(*session, (SyncSessionEntry{.id = "s1",
                                          .startedAt = at(100),
                                          .trigger = "manual",
                                          .mode = "automatic",
                                          .result = "running"}));

    const auto cursor = runTask(
        db_->read([&](SqlConnection& c) { return tables_.syncCursorEntries().findByKey(c, "products"); }));
    ASSERT_TRUE(cursor);
    // The time has no default and stays null until a cursor is written, while the metadata starts
    // as an empty JSON object, so a reader can parse it without a special case for a new row.
    EXPECT_EQ(*cursor,
              (SyncCursorEntry{.resource = "products", .lastSyncedAt = std::nullopt, .metadataJson = "{}"}));
}

TEST_F(SyncTablesDatabaseTest, ASecondOutboxRowForTheSameSaleIsRefusedAndTheFirstStays) {
    // Builds two rows that differ only in id and payload: row("first") carries {"n":"first"}, with
    // the same aggregate, event type and idempotency key as row("second").
    auto row = [&](const std::string& id) {
        return SyncOutboxEntriesCompanion{.id = id,
                                          .aggregateType = "sale",
                                          .aggregateId = "ref-1",
                                          .eventType = "sale.create",
                                          .operation = "create",
                                          .payloadJson = "{\"n\":\"" + id + "\"}",
                                          .createdAt = at(100),
                                          .availableAt = at(100),
                                          .idempotencyKey = "ref-1"};
    };
    runTask(
        db_->serializedWrite([&](SqlConnection& c) { tables_.syncOutboxEntries().insert(c, row("first")); }));
    // The ids differ, so the primary key, the only key in the outbox's create statement, would let
    // the second row in. The refusal has to come from a uniqueness rule over values the two rows
    // share, and it must reach the caller through the task as an SqlError.
    EXPECT_THROW(runTask(db_->serializedWrite(
                     [&](SqlConnection& c) { tables_.syncOutboxEntries().insert(c, row("second")); })),
                 SqlError);
    const auto rows =
        runTask(db_->read([&](SqlConnection& c) { return tables_.syncOutboxEntries().select(c); }));
    // Reads the table without a filter. One row with the id "first" shows that the second insert
    // neither added a row nor replaced the existing one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().id, "first");
}

}  // namespace
}  // namespace nelvo::db
