/*
 * Exercises AppDatabase against real encrypted files in a temporary directory: creating and
 * upgrading the schema, queueing and retrying writes, announcing changed tables, checkpointing the
 * write-ahead log and closing. A typical test prepares a file through a raw connection, lets
 * AppDatabase open it, and inspects the result through the database or a second raw connection.
 * The raw connection runs no upgrade, so it can write the state of an older file and see what is
 * really stored. Work passed to AppDatabase runs on the shared database thread, and the tests wait
 * for it with runTask before they read what their callbacks recorded.
 */
#include "database/core/app_database.h"
#include "core/logging/nelvo_logger.h"
#include "database/core/database_thread.h"
#include "database/core/local_database_encryption.h"
#include "database/core/local_database_exceptions.h"
#include "database/core/sql_connection.h"
#include "database/core/wal_checkpoints.h"

#include "eventually.h"
#include "memory_key_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_schema.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <algorithm>
#include <numeric>
#include <thread>

namespace nelvo {
namespace {

using test::runTask;

// The key store hands out this key and openRaw applies it directly, so that both ways in open the
// same file.
constexpr char kKey[] = "6a0e0f2b9c33d1e4a5b6c7d8e9f0a1b2c3d4e5f60718293a4b5c6d7e8f901234";

// Names beginning with sqlite_ are left out because SQLite makes those objects itself, such as the
// automatic index behind a text primary key. The result is sorted by name, so an expected list
// must be sorted too.
std::vector<std::string> schemaNames(SqlConnection& connection, const char* type) {
    std::vector<std::string> names;
    SqlStatement statement = connection.prepare(
        "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name");
    statement.bind(1, type);
    while (statement.step()) {
        names.push_back(statement.columnText(0));
    }
    return names;
}

std::vector<std::string> columnsOf(SqlConnection& connection, const std::string& table) {
    std::vector<std::string> names;
    SqlStatement statement = connection.prepare("SELECT name FROM pragma_table_info(?)");
    statement.bind(1, table);
    while (statement.step()) {
        names.push_back(statement.columnText(0));
    }
    return names;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Shares one key store, one encryption object and one registry among the databases a test opens,
// so that a second call of database() reaches the same file. The databases get a plain pointer to
// registry_ and the callbacks capture this, so an instance must not outlive the fixture.
class AppDatabaseTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        keys_ = std::make_shared<test::MemoryKeyStore>(std::string(kKey));
        encryption_ =
            std::make_shared<LocalDatabaseEncryption>("nelvo_pos_db", keys_, [this] { return path(); });
        registry_ = test::testRegistry();
    }

    // Gives a new instance over the same file at each call and does not open it. Changes to
    // registry_ are made before this call in the tests. An empty scheduler stands for the
    // recording one.
    std::unique_ptr<AppDatabase> database(LockRetryScheduler scheduler = {}) {
        AppDatabaseOptions options;
        options.encryption = encryption_;
        options.registry = &registry_;
        options.lockRetryScheduler = scheduler ? std::move(scheduler) : recordingScheduler();
        return std::make_unique<AppDatabase>(std::move(options));
    }

    // Records each wait and resumes at once, so the tests check the waits without sleeping.
    LockRetryScheduler recordingScheduler() {
        // Resuming inside the call means that a retried write goes through its attempts without
        // real time passing. waits_ is filled while the write runs, so a test reads it only after
        // runTask has returned.
        return [this](std::chrono::milliseconds delay, std::function<void()> resume) {
            waits_.push_back(delay.count());
            resume();
        };
    }

    // The base name must stay the one given to LocalDatabaseEncryption in SetUp, or the raw
    // connection would open another file.
    QString databaseFile() const { return filePath("nelvo_pos_db.sqlite"); }

    // Opens the file without AppDatabase, and creates it if there is none, which the upgrade tests
    // use to build old files. The key is applied before any other statement, since the first
    // access to an encrypted file already needs it.
    SqlConnection openRaw() {
        SqlConnection connection(databaseFile());
        LocalDatabaseEncryption::applyLocalDatabaseKey(connection, kKey);
        return connection;
    }

    std::shared_ptr<test::MemoryKeyStore> keys_;
    std::shared_ptr<LocalDatabaseEncryption> encryption_;
    TableRegistry registry_;
    std::vector<long long> waits_;
};

// Compared as a whole with the output of schemaNames, so both a missing and a surplus index fail
// the tests. A new index needs its entry here at its place in name order.
const std::vector<std::string> kAllIndexes = {
    "idx_approval_state_local_document",
    "idx_document_activity_local_document",
    "idx_document_command_ack_command",
    "idx_document_command_outbox_aggregate",
    "idx_document_command_outbox_idempotency",
    "idx_document_command_outbox_status",
    "idx_document_lines_local_document",
    "idx_document_relations_local_document",
    "idx_document_server_identity_local",
    "idx_document_server_identity_server",
    "idx_document_sync_state_document",
    "idx_document_versions_document",
    "idx_documents_local_branch_date",
    "idx_documents_local_server_id",
    "idx_documents_local_store_type_status",
    "idx_pos_barcode_index_product",
    "idx_pos_barcode_index_store_barcode",
    "idx_pos_barcode_label_templates_store",
    "idx_pos_barcode_rules_store",
    "idx_sync_outbox_idempotency",
    "idx_sync_outbox_status_available",
    "idx_sync_session_started",
};

TEST_F(AppDatabaseTest, NewFileIsEncryptedAtTheCurrentVersionWithEveryRegisteredTableAndIndex) {
    auto db = database();
    runTask(db->open());

    QFile file(databaseFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file begins with this text, so its absence shows that even the header
    // was not written in the clear.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    SqlConnection raw = openRaw();
    EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
    std::vector<std::string> expected;
    for (const TableEntry* table : registry_.tablesInCreationOrder()) {
        expected.push_back(table->name);
    }
    // Creation order is not name order, and schemaNames returns the latter.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(schemaNames(raw, "table"), expected);
    EXPECT_EQ(schemaNames(raw, "index"), kAllIndexes);
    // WAL mode is recorded in the file, so this second connection reports it without having set
    // it.
    EXPECT_EQ(raw.queryValue<std::string>("PRAGMA journal_mode"), "wal");

    // Unregistered families are reported, not silently forgotten.
    const auto skipped = db->skippedSchemaParts();
    EXPECT_TRUE(contains(skipped, "create pos_category_entries"));
    EXPECT_TRUE(contains(skipped, "create marketplace_draft_entries"));
    EXPECT_FALSE(contains(skipped, "create sync_outbox_entries"));
}

// The insert names just the columns that have no default. The row must come back with priority 2,
// status pending, 0 of 8 attempts, local version 1 and metadata {}, while business_id and batch_id
// stay null.
TEST_F(AppDatabaseTest, SyncOutboxRowWithOnlyRequiredColumnsReadsBackItsDefaults) {
    auto db = database();
    const auto row = runTask(db->serializedWrite([](SqlConnection& c) {
        c.execute(
            "INSERT INTO sync_outbox_entries (id, aggregate_type, aggregate_id, event_type, operation, "
            "payload_json, "
            "created_at, available_at, idempotency_key) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            "id-1", "sale", "ref-1", "sale.create", "create", "{}", 100, 100, "ref-1");
        SqlStatement s = c.prepare(
            "SELECT priority, status, attempt_count, max_attempts, local_version, metadata_json, "
            "business_id, "
            "batch_id FROM sync_outbox_entries");
        s.step();
        return std::make_tuple(s.get<int>(0), s.get<std::string>(1), s.get<int>(2), s.get<int>(3),
                               s.get<int>(4), s.get<std::string>(5), s.isNull(6) && s.isNull(7));
    }));
    EXPECT_EQ(row, std::make_tuple(2, std::string("pending"), 0, 8, 1, std::string("{}"), true));

    // The idempotency key is unique over the outbox.
    EXPECT_THROW(runTask(db->serializedWrite([](SqlConnection& c) {
                     c.execute(
                         "INSERT INTO sync_outbox_entries (id, aggregate_type, aggregate_id, event_type, "
                         "operation, payload_json, created_at, available_at, idempotency_key) "
                         "VALUES ('id-2', 'sale', 'r', 'sale.create', 'create', '{}', 1, 1, 'ref-1')");
                 })),
                 SqlError);
}

// The file is created with the right key, tried with another of the same length, then opened with
// the right one again. The last part shows that the refused attempt did not damage the file.
TEST_F(AppDatabaseTest, WrongKeyIsRefusedAndTheRightOneOpens) {
    runTask(database()->open());
    keys_->set(std::string(64, 'b'));
    // The key has changed under the same database name, so what earlier opens prepared is dropped
    // before the next instance is made.
    LocalDatabaseEncryption::forgetPreparations();
    auto wrong = database();
    try {
        // No open() comes first: the first action opens the file itself, and the refusal of the
        // key arrives through that action's task.
        runTask(wrong->read([](SqlConnection& c) { return c.userVersion(); }));
        FAIL() << "opened with the wrong key";
    } catch (const LocalDatabaseKeyRejectedException& error) {
        EXPECT_STREQ(error.what(), "LocalDatabaseKeyRejectedException: The key does not open this database.");
    }
    keys_->set(std::string(kKey));
    LocalDatabaseEncryption::forgetPreparations();
    EXPECT_EQ(runTask(database()->read([](SqlConnection& c) { return c.userVersion(); })),
              app_schema::kVersion);
}

class AppDatabaseUpgradeTest : public AppDatabaseTest {
protected:
    // Builds a file of the first schema version, with three queue rows that cover a waiting, a
    // failed and an interrupted entry. The queue table is spelled out here because it must keep
    // its old shape whatever the current schema becomes.
    void writeVersion1File() {
        SqlConnection raw = openRaw();
        raw.exec(
            "CREATE TABLE sync_queue_entries (id TEXT NOT NULL PRIMARY KEY, aggregate_type TEXT NOT NULL, "
            "aggregate_id TEXT NOT NULL, operation TEXT NOT NULL, payload_json TEXT NOT NULL, status TEXT "
            "NOT NULL, "
            "attempt_count INTEGER NOT NULL, created_at INTEGER NOT NULL)");
        raw.exec(db::schemaOf<db::SyncFailureEntry>().createTableSql());
        raw.exec(db::schemaOf<db::SyncCursorEntry>().createTableSql());
        raw.exec("CREATE TABLE print_profile_entries (id TEXT NOT NULL PRIMARY KEY)");
        // The values go by position: id, aggregate type and id, operation, payload, status,
        // attempts, creation time. A change to the column order above must be repeated here.
        const char* insert = "INSERT INTO sync_queue_entries VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        raw.execute(insert, "q-1", "sale", "ref-1", "create", "{\"a\":1}", "pending", 0, 1000);
        raw.execute(insert, "q-2", "sale", "ref-2", "create", "{}", "failed", 8, 2000);
        raw.execute(insert, "q-3", "customer", "c-1", "update", "{}", "processing", 2, 3000);
        // Without this the file would keep version 0, which is what SQLite reports for a file that
        // was never stamped, and it would not count as version 1.
        raw.setUserVersion(1);
    }
};

TEST_F(AppDatabaseUpgradeTest, Version1FilePassesEveryStepAndItsQueueMovesIntoTheOutbox) {
    writeVersion1File();
    auto db = database();
    runTask(db->open());

    SqlConnection raw = openRaw();
    EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
    const auto tables = schemaNames(raw, "table");
    EXPECT_FALSE(contains(tables, "sync_queue_entries"));
    for (const TableEntry* table : registry_.tablesInCreationOrder()) {
        EXPECT_TRUE(contains(tables, table->name)) << table->name;
    }
    EXPECT_EQ(schemaNames(raw, "index"), kAllIndexes);
    const auto productColumns = columnsOf(raw, "pos_product_entries");
    // These columns came to the product table in later versions, so finding them shows that the
    // steps between ran to the end.
    for (const std::string& column : test::laterProductColumns()) {
        EXPECT_TRUE(contains(productColumns, column)) << column;
    }

    SqlStatement rows = raw.prepare(
        "SELECT id, aggregate_type, aggregate_id, event_type, operation, payload_json, priority, status, "
        "attempt_count, created_at, available_at, idempotency_key, max_attempts, metadata_json "
        "FROM sync_outbox_entries ORDER BY id");
    struct Row {
        std::string id, type, aggregate, event, operation, payload;
        int priority;
        std::string status;
        int attempts;
        std::int64_t created, available;
        std::string idempotency;
        int maxAttempts;
        std::string metadata;
        // Comparing whole rows lets a single check cover all columns and also the number of rows.
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> got;
    while (rows.step()) {
        got.push_back({rows.get<std::string>(0), rows.get<std::string>(1), rows.get<std::string>(2),
                       rows.get<std::string>(3), rows.get<std::string>(4), rows.get<std::string>(5),
                       rows.get<int>(6), rows.get<std::string>(7), rows.get<int>(8),
                       rows.get<std::int64_t>(9), rows.get<std::int64_t>(10), rows.get<std::string>(11),
                       rows.get<int>(12), rows.get<std::string>(13)});
    }
    // How an old row is carried over: the event type is aggregate type and operation joined, as in
    // customer.update; available_at starts as created_at; the old id becomes the idempotency key.
    // Sales get priority 1 and the customer row 2. The processing row q-3 returns to pending,
    // since nobody is working on it any more, but keeps its 2 attempts. The failed row q-2 stays
    // failed with its 8.
    const std::vector<Row> expected = {
        {"q-1", "sale", "ref-1", "sale.create", "create", "{\"a\":1}", 1, "pending", 0, 1000, 1000, "q-1", 8,
         "{}"},
        {"q-2", "sale", "ref-2", "sale.create", "create", "{}", 1, "failed", 8, 2000, 2000, "q-2", 8, "{}"},
        {"q-3", "customer", "c-1", "customer.update", "update", "{}", 2, "pending", 2, 3000, 3000, "q-3", 8,
         "{}"},
    };
    EXPECT_EQ(got, expected);
}

TEST_F(AppDatabaseUpgradeTest, FailedUpgradeLeavesTheOldFileAsItWas) {
    writeVersion1File();
    // A broken family statement in a late step: the steps before it must not stay half applied.
    TableEntry broken = test::standInTable("register_snapshot_entries", {});
    // The open parenthesis makes the statement a syntax error, so creating this table throws in
    // the middle of the upgrade.
    broken.createStatement = "CREATE TABLE \"register_snapshot_entries\" (";
    registry_.addTable(broken);
    auto db = database();
    EXPECT_THROW(runTask(db->open()), SqlError);

    SqlConnection raw = openRaw();
    EXPECT_EQ(raw.userVersion(), 1);
    // The old queue must still be there and no outbox may exist, because a half-moved queue could
    // lose sales or send them twice. With the version still at 1, a later open starts again from
    // the first step.
    EXPECT_EQ(schemaNames(raw, "table"),
              (std::vector<std::string>{"print_profile_entries", "sync_cursor_entries",
                                        "sync_failure_entries", "sync_queue_entries"}));
}

// The file has today's tables minus one table and two columns and is stamped 12. It shows that the
// stamped version decides which steps run, and that a table missing from the file is created even
// so.
TEST_F(AppDatabaseUpgradeTest, Version12FileGetsOnlyTheColumnsOfTheLaterSteps) {
    {
        // The block ends the raw connection before AppDatabase opens the file, so no lock of the
        // preparation is left.
        SqlConnection raw = openRaw();
        for (const TableEntry* table : registry_.tablesInCreationOrder()) {
            if (table->name != "feature_cache_entries") {
                raw.exec(table->createStatement);
            }
        }
        // SQLite refuses to drop an indexed column; that does not matter here, as the file has
        // tables but none of the indexes yet.
        raw.exec("ALTER TABLE pos_product_entries DROP COLUMN expiry_date");
        raw.exec("ALTER TABLE pos_product_entries DROP COLUMN important_dates_json");
        // Leftovers that earlier steps would have dealt with.
        raw.exec("CREATE TABLE sync_queue_entries (id TEXT)");
        raw.setUserVersion(12);
    }
    runTask(database()->open());

    SqlConnection raw = openRaw();
    EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
    const auto columns = columnsOf(raw, "pos_product_entries");
    EXPECT_TRUE(contains(columns, "expiry_date"));
    EXPECT_TRUE(contains(columns, "important_dates_json"));
    EXPECT_TRUE(contains(columns, "search_text"));
    EXPECT_TRUE(contains(columns, "deduplication_score"));
    EXPECT_TRUE(contains(columns, "filter_text"));
    const auto tables = schemaNames(raw, "table");
    EXPECT_TRUE(contains(tables, "sync_queue_entries"));     // step 11 did not run
    EXPECT_TRUE(contains(tables, "feature_cache_entries"));  // every registered table is ensured
    EXPECT_EQ(schemaNames(raw, "index"), kAllIndexes);
}

// Files written before the outbox kept its push batches: their queued sales stay and can be
// claimed as a batch.
TEST_F(AppDatabaseUpgradeTest, Version15OutboxGainsItsBatchColumnAndKeepsItsRows) {
    {
        // Starts from today's tables and takes batch_id away again, which leaves the outbox as
        // version 15 had it. The row is inserted after that, so it has never held a batch.
        SqlConnection raw = openRaw();
        for (const TableEntry* table : registry_.tablesInCreationOrder()) {
            raw.exec(table->createStatement);
        }
        raw.exec("ALTER TABLE sync_outbox_entries DROP COLUMN batch_id");
        raw.execute(
            "INSERT INTO sync_outbox_entries (id, aggregate_type, aggregate_id, event_type, operation, "
            "payload_json, created_at, available_at, idempotency_key) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            "id-1", "sale", "ref-1", "sale.create", "create", "{}", 100, 100, "ref-1");
        raw.setUserVersion(15);
    }
    auto db = database();
    runTask(db->open());
    runTask(db->close());
    SqlConnection raw = openRaw();
    EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
    EXPECT_TRUE(contains(columnsOf(raw, "sync_outbox_entries"), "batch_id"));
    // The condition checks two things at once: the old row survived, and its new column is null,
    // meaning that it belongs to no batch yet.
    EXPECT_EQ(
        raw.queryValue<std::string>("SELECT idempotency_key FROM sync_outbox_entries WHERE batch_id IS NULL"),
        "ref-1");
}

TEST_F(AppDatabaseUpgradeTest, CurrentAndNewerFilesRunNoStepButGetTheirIndexes) {
    for (const int version : {app_schema::kVersion, app_schema::kVersion + 1}) {
        SCOPED_TRACE(version);
        // Each round needs a file of its own version. Only the main file is removed, which is
        // enough because the connections of the round before are closed by now and took their
        // write-ahead log with them.
        QFile::remove(databaseFile());
        {
            SqlConnection raw = openRaw();
            for (const TableEntry* table : registry_.tablesInCreationOrder()) {
                raw.exec(table->createStatement);
            }
            // This table is a marker: an upgrade step would remove it, so its presence afterwards
            // shows that none ran. The prepared file has no indexes, so those found later were
            // made by the open itself.
            raw.exec("CREATE TABLE sync_queue_entries (id TEXT)");
            raw.setUserVersion(version);
        }
        LocalDatabaseEncryption::forgetPreparations();
        auto db = database();
        runTask(db->open());
        runTask(db->close());
        SqlConnection raw = openRaw();
        EXPECT_EQ(raw.userVersion(), version);  // a newer file is not stamped down
        EXPECT_TRUE(contains(schemaNames(raw, "table"), "sync_queue_entries"));
        EXPECT_EQ(schemaNames(raw, "index"), kAllIndexes);
    }
}

// A registered table that still is not in the file (its statement made none) costs its index set,
// reported, and not the open.
TEST_F(AppDatabaseUpgradeTest, IndexSetOfATableTheFileLacksIsSkippedAndReported) {
    TableRegistry registry;
    test::registerSyncTables(registry);
    TableEntry table = test::standInTable("pos_barcode_index_entries", {});
    // The statement succeeds but creates nothing, so the registry claims a table that the file
    // does not have. The two other barcode tables are real, which lets the test see whether their
    // indexes are left out along with it.
    table.createStatement = "SELECT 1";
    registry.addTable(table);
    registry.addTable(test::standInTable("pos_barcode_generation_rule_entries", {"store_id", "is_active"}));
    registry.addTable(test::standInTable("pos_barcode_label_template_entries", {"store_id", "is_active"}));
    registry_ = std::move(registry);
    // A new file, then the same file at the current version.
    for (const int open : {1, 2}) {
        SCOPED_TRACE(open);
        LocalDatabaseEncryption::forgetPreparations();
        auto db = database();
        runTask(db->open());
        EXPECT_TRUE(
            contains(db->skippedSchemaParts(), "barcode indexes (file lacks pos_barcode_index_entries)"));
        EXPECT_EQ(runTask(db->read([](SqlConnection& c) { return c.userVersion(); })), app_schema::kVersion);
        runTask(db->close());
        SqlConnection raw = openRaw();
        EXPECT_TRUE(contains(schemaNames(raw, "index"), "idx_sync_outbox_idempotency"));
        // Its table exists, yet the index is missing: the barcode indexes are made as a set or not
        // at all. The outbox index above shows that other sets are unaffected.
        EXPECT_FALSE(contains(schemaNames(raw, "index"), "idx_pos_barcode_rules_store"));
    }
}

// The file is already at the current version when the two old indexes are added, so their removal
// cannot depend on an upgrade step and must happen at an ordinary open.
TEST_F(AppDatabaseUpgradeTest, TheOutboxIndexesNoQueryReadsAreDroppedAndItsRowsStay) {
    {
        auto db = database();
        runTask(db->open());
        runTask(db->close());
        SqlConnection raw = openRaw();
        // As a file of an earlier build holds them.
        raw.exec(
            "CREATE INDEX idx_sync_outbox_aggregate ON sync_outbox_entries (aggregate_type, aggregate_id)");
        raw.exec("CREATE INDEX idx_sync_outbox_batch ON sync_outbox_entries (batch_id)");
        raw.execute(
            "INSERT INTO sync_outbox_entries (id, aggregate_type, aggregate_id, event_type, operation, "
            "payload_json, created_at, available_at, idempotency_key) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            "q-1", "sale", "ref-1", "sale.create", "create", "{\"a\":1}", 1000, 1000, "ref-1");
    }
    LocalDatabaseEncryption::forgetPreparations();
    auto db = database();
    runTask(db->open());
    const auto payload = runTask(db->read([](SqlConnection& c) {
        return c.queryValue<std::string>(
            "SELECT payload_json FROM sync_outbox_entries WHERE idempotency_key = ?", "ref-1");
    }));
    EXPECT_EQ(payload, "{\"a\":1}");
    runTask(db->close());
    SqlConnection raw = openRaw();
    // Equality with the full list proves that both added indexes are gone and that no wanted one
    // went with them.
    EXPECT_EQ(schemaNames(raw, "index"), kAllIndexes);
}

// Inserting the same resource twice breaks the table's uniqueness, which the tests below use as a
// ready-made failure that is not a lock error.
constexpr char kInsertCursor[] = "INSERT INTO sync_cursor_entries (resource) VALUES (?)";

std::int64_t cursorCount(SqlConnection& c) {
    // A count is never negative, so -1 for a missing value cannot pass as a real result.
    return c.queryValue<std::int64_t>("SELECT count(*) FROM sync_cursor_entries").value_or(-1);
}

TEST_F(AppDatabaseTest, WritesCompleteInRequestOrderAndAFailureReachesOnlyItsCaller) {
    auto db = database();
    std::vector<int> order;
    auto first = db->serializedWrite([&](SqlConnection& c) {
        order.push_back(1);
        c.execute(kInsertCursor, "a");
        c.execute(kInsertCursor, "a");  // duplicate key
    });
    auto second = db->serializedWrite([&](SqlConnection& c) {
        order.push_back(2);
        c.execute(kInsertCursor, "b");
        return 7;
    });
    // The later write is awaited first, to show that the failure of the earlier one neither stops
    // the queue nor surfaces here. Both tasks must finish inside the test, as their callbacks
    // refer to the local order.
    EXPECT_EQ(runTask(std::move(second)), 7);
    try {
        runTask(std::move(first));
        FAIL() << "the failure did not reach its caller";
    } catch (const SqlError& error) {
        EXPECT_EQ(error.code(), SQLITE_CONSTRAINT);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The failed write is undone as a whole: its first row did not stay.
    EXPECT_EQ(runTask(db->read([](SqlConnection& c) {
                  return c.queryValue<std::string>("SELECT group_concat(resource) FROM sync_cursor_entries")
                      .value();
              })),
              "b");
}

// A write requested from inside a running write cannot wait in the queue, since the unit it would
// wait for is its own caller. It therefore runs during the call, on the same connection, and its
// effects are committed or undone with the outer unit.
TEST_F(AppDatabaseTest, NestedWritesRunAtOnceInsideTheRunningUnit) {
    auto db = database();
    runTask(db->transaction([&](SqlConnection& c) {
        c.execute(kInsertCursor, "outer");
        db->serializedWrite([&](SqlConnection& nested) {
            EXPECT_EQ(&nested, &c);
            nested.execute(kInsertCursor, "nested");
        });
        try {
            // The inner failure undoes only the inner part: "undone" disappears while "outer" and
            // "nested" stay, which gives the count of 2 below. The outer unit goes on because the
            // exception is caught here.
            db->transaction([&](SqlConnection& nested) {
                nested.execute(kInsertCursor, "undone");
                throw std::runtime_error("inner part fails");
            });
        } catch (const std::runtime_error&) {
        }
        // A nested failure is thrown at the call, not lost in an unawaited task.
        EXPECT_THROW(db->serializedWrite([](SqlConnection& n) { n.execute(kInsertCursor, "outer"); }),
                     SqlError);
        EXPECT_EQ(cursorCount(c), 2);
        EXPECT_EQ(db->read([](SqlConnection&) { return 1; }).isReady(), true);
    }));
    EXPECT_EQ(runTask(db->read([](SqlConnection& c) { return cursorCount(c); })), 2);

    // A read is not part of the write queue, so a write started inside it is refused as a
    // programming error instead of being run.
    EXPECT_THROW(runTask(db->read([&](SqlConnection&) { db->serializedWrite([](SqlConnection&) {}); })),
                 std::logic_error);
}

// Attempts 1 and 3 fail with SQLITE_BUSY, attempt 2 with a plain exception whose text alone, in
// capitals, marks it as a lock error, and attempt 4 succeeds. The insert runs in every attempt;
// had one failed attempt not been rolled back, the next would stop at the duplicate key.
TEST_F(AppDatabaseTest, LockErrorsAreRetriedWithGrowingWaitsAndTheUnitAppliesOnce) {
    auto db = database();
    int attempts = 0;
    runTask(db->serializedWrite([&](SqlConnection& c) {
        ++attempts;
        c.execute(kInsertCursor, "once");
        if (attempts == 2) {
            throw std::runtime_error("DATABASE IS LOCKED");
        }
        if (attempts <= 3) {
            throw SqlError(SQLITE_BUSY, "database is locked");
        }
    }));
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(waits_, (std::vector<long long>{250, 500, 750}));
    EXPECT_EQ(runTask(db->read([](SqlConnection& c) { return cursorCount(c); })), 1);
}

TEST_F(AppDatabaseTest, LockErrorsGiveUpAfterTwelveAttemptsWithTheTwelfthError) {
    auto db = database();
    int attempts = 0;
    try {
        runTask(db->serializedWrite([&](SqlConnection&) {
            ++attempts;
            throw SqlError(SQLITE_BUSY, "database is locked #" + std::to_string(attempts));
        }));
        FAIL() << "no error";
    } catch (const SqlError& error) {
        EXPECT_EQ(error.message(), "database is locked #12");
    }
    EXPECT_EQ(attempts, 12);
    EXPECT_EQ(waits_.size(), 11u);
    // Twelve attempts have eleven waits between them, growing by 250 ms each: 250 * (1 + 2 + ... +
    // 11) = 250 * 66 = 16,500 ms.
    EXPECT_EQ(std::accumulate(waits_.begin(), waits_.end(), 0LL), 16'500);
}

TEST_F(AppDatabaseTest, OtherErrorsAreNotRetried) {
    auto db = database();
    int attempts = 0;
    EXPECT_THROW(runTask(db->serializedWrite([&](SqlConnection& c) {
                     ++attempts;
                     c.execute(kInsertCursor, "x");
                     c.execute(kInsertCursor, "x");
                 })),
                 SqlError);
    // A duplicate key would fail the same way again, so the error goes straight to the caller
    // after one attempt and no wait.
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(waits_.empty());
}

TEST_F(AppDatabaseTest, TheQueueSpansDatabasesAndReadsDoNotWaitForIt) {
    // The first database's retry waits until the second database's read has run; the second
    // database's write must still come after the first one's, while its read goes ahead. All of
    // this state is touched on the database thread only.
    std::function<void()> parked;
    bool readDone = false;
    auto first = database([&](std::chrono::milliseconds, std::function<void()> resume) {
        // Before the read has run, the retry is parked, which holds the first write at the head of
        // the queue. Afterwards a retry is posted to the database thread at once, so the third
        // attempt needs no further help.
        if (readDone) {
            DatabaseThread::shared().post(std::move(resume));
        } else {
            parked = std::move(resume);
        }
    });
    auto otherEncryption =
        std::make_shared<LocalDatabaseEncryption>("other_db", keys_, [this] { return path(); });
    AppDatabaseOptions options;
    options.encryption = otherEncryption;
    options.registry = &registry_;
    AppDatabase second(std::move(options));
    // Both files are opened beforehand, so that no opening work falls between the units whose
    // order is checked.
    runTask(first->open());
    runTask(second.open());

    std::vector<std::string> log;
    int attempts = 0;
    auto w1 = first->serializedWrite([&](SqlConnection&) {
        log.push_back("w1");
        if (++attempts < 3) {
            throw SqlError(SQLITE_BUSY, "database is locked");
        }
    });
    auto w2 = second.serializedWrite([&](SqlConnection&) { log.push_back("w2"); });
    auto r = second.read([&](SqlConnection&) {
        log.push_back("r");
        readDone = true;
        if (parked) {
            // The exchange empties parked as it hands the callback over, so the same retry cannot
            // be resumed twice.
            DatabaseThread::shared().post(std::exchange(parked, {}));
        }
        return 0;
    });
    runTask(std::move(w2));
    runTask(std::move(w1));
    runTask(std::move(r));
    // The first w1 fails and is parked, r overtakes the queue and releases it, the second w1 fails
    // and is reposted, the third succeeds. Only then does w2 run, though it belongs to another
    // database that was never locked.
    EXPECT_EQ(log, (std::vector<std::string>{"w1", "r", "w1", "w1", "w2"}));
}

// Of a committed write, a rolled-back write and a read, only the first may announce anything. A
// signal for the rolled-back insert would make listeners reload data that did not change.
TEST_F(AppDatabaseTest, WritesAnnounceTheTablesTheyChanged) {
    auto db = database();
    QSignalSpy spy(db.get(), &AppDatabase::tablesChanged);
    runTask(db->serializedWrite([](SqlConnection& c) { c.execute(kInsertCursor, "a"); }));
    EXPECT_THROW(runTask(db->serializedWrite([](SqlConnection& c) {
                     c.execute("INSERT INTO sync_failure_entries VALUES ('f', 'pos_core', 'r', '{}', 1)");
                     throw std::runtime_error("rolled back");
                 })),
                 std::runtime_error);
    runTask(db->read([](SqlConnection&) { return 0; }));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(), QStringList{"sync_cursor_entries"});
}

// Each statement commits by itself here, so the first insert outlives the failure of the second.
// The change is real even though the caller gets an error, and it must be announced all the same.
TEST_F(AppDatabaseTest, AWriteWithoutTransactionCommitsEachStatementAndAnnouncesWhatRanBeforeItsFailure) {
    auto db = database();
    QSignalSpy spy(db.get(), &AppDatabase::tablesChanged);
    EXPECT_THROW(runTask(db->serializedWriteWithoutTransaction([](SqlConnection& c) {
                     EXPECT_FALSE(c.inTransaction());
                     c.execute(kInsertCursor, "kept");
                     c.execute(kInsertCursor, "kept");  // duplicate key
                 })),
                 SqlError);
    EXPECT_EQ(runTask(db->read([](SqlConnection& c) {
                  return c.queryValue<std::string>("SELECT group_concat(resource) FROM sync_cursor_entries")
                      .value_or("");
              })),
              "kept");
    runTask(db->read([](SqlConnection&) { return 0; }));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(), QStringList{"sync_cursor_entries"});
    // The queue is the same one: a unit after it still runs in its own transaction.
    EXPECT_TRUE(runTask(db->serializedWrite([](SqlConnection& c) { return c.inTransaction(); })));
}

TEST_F(AppDatabaseTest, ActionsAfterCloseFail) {
    auto db = database();
    runTask(db->serializedWrite([](SqlConnection& c) { c.execute(kInsertCursor, "a"); }));
    runTask(db->close());
    // The first action on a new instance opens the file by itself, but after close() an action
    // must fail and not quietly open it again.
    EXPECT_THROW(runTask(db->read([](SqlConnection& c) { return cursorCount(c); })), SqlError);
}

TEST_F(AppDatabaseTest, TheLogIsCopiedIntoTheFileOnceWritesGoQuietNotByTheCommitThatFillsIt) {
    auto db = database();
    runTask(db->open());
    // Taken after the open, so that the pages of the schema do not count as growth.
    const qint64 before = QFileInfo(databaseFile()).size();
    // About 600 pages in one commit: past the quiet threshold, under the commit one.
    runTask(db->serializedWrite([](SqlConnection& c) {
        c.exec("CREATE TABLE bulk(b BLOB)");
        // A row of 3,000 bytes fills more than half of a 4,096-byte page, so each row takes a page
        // of its own and 600 rows give about 2.4 MB.
        c.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
            "INSERT INTO bulk SELECT zeroblob(3000) FROM n");
    }));
    // Right after the commit the new pages are still in the write-ahead log, so the main file has
    // hardly grown. Once writing pauses they are copied, and it must grow by more than 1.5 MB,
    // well under the 2.4 MB written.
    EXPECT_LT(QFileInfo(databaseFile()).size(), before + 512 * 1024);
    EXPECT_EVENTUALLY(QFileInfo(databaseFile()).size() > before + 3 * 512 * 1024);
    EXPECT_EQ(runTask(db->read([](SqlConnection& c) {
                  return c.queryValue<std::int64_t>("SELECT count(*) FROM bulk").value_or(0);
              })),
              600);
}

TEST_F(AppDatabaseTest, AnUnbrokenRunOfWritesKeepsTheLogWithinItsBound) {
    auto db = database();
    runTask(db->serializedWrite([](SqlConnection& c) { c.exec("CREATE TABLE bulk(b BLOB)"); }));
    // 9,000 pages in 90 commits with no pause between them for a quiet checkpoint.
    for (int i = 0; i < 90; ++i) {
        runTask(db->serializedWrite([](SqlConnection& c) {
            c.exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                "INSERT INTO bulk SELECT zeroblob(3000) FROM n");
        }));
    }
    // A log frame is a page plus a 24-byte header, so 4,200 bytes a page leaves a small margin
    // over 4,120. The 300 extra pages allow for about three more commits of 100 rows after the
    // limit is reached.
    EXPECT_LT(QFileInfo(databaseFile() + "-wal").size(), qint64(WalCheckpoints::kLogLimitPages + 300) * 4200);
}

TEST_F(AppDatabaseTest, TheFileIsLetGoOfBeforeTheDestructorReturns) {
    auto db = database();
    runTask(db->serializedWrite([](SqlConnection& c) { c.execute(kInsertCursor, "a"); }));
    // Without this check the later one would prove nothing, as a log that never existed is also
    // absent at the end.
    ASSERT_TRUE(QFile::exists(databaseFile() + "-wal"));
    // The database thread is still busy when the instance goes.
    DatabaseThread::shared().post([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    db.reset();
    // The last connection to close takes the write-ahead log with it.
    EXPECT_FALSE(QFile::exists(databaseFile() + "-wal"));
    SqlConnection raw = openRaw();
    // Taking the file exclusively is refused while another connection still holds it, so this is a
    // second proof that the old one is gone. The count then shows that the row reached the main
    // file before the log was removed.
    raw.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
    EXPECT_EQ(cursorCount(raw), 1);
}

TEST_F(AppDatabaseTest, MissingSchemaPartsAreReportedOnceHoweverManyDatabasesOpen) {
    TableRegistry partial;
    // With only the product table registered, many schema parts are missing, so each of the
    // databases opened below has something to report.
    partial.addTable(test::standInProductTable());
    const auto warnings = [] {
        const std::vector<NelvoLogEntry> entries = log_buffer::snapshot();
        return std::count_if(entries.begin(), entries.end(), [](const NelvoLogEntry& e) {
            return e.event == "database.schema_parts_not_registered";
        });
    };
    const auto openFresh = [&](const std::string& name) {
        AppDatabaseOptions options;
        options.encryption =
            std::make_shared<LocalDatabaseEncryption>(name, keys_, [this] { return path(); });
        options.registry = &partial;
        AppDatabase db(std::move(options));
        runTask(db.open());
        // The list belongs to each instance and must be filled every time; only the log warning is
        // held back after the first.
        EXPECT_FALSE(db.skippedSchemaParts().empty());
    };
    const auto before = warnings();
    openFresh("first");
    const auto afterFirst = warnings();
    // The difference may be 0, since an earlier test in the same process may already have caused
    // the single warning. What must hold is that the second and third database add none.
    EXPECT_LE(afterFirst - before, 1);
    openFresh("second");
    openFresh("third");
    EXPECT_EQ(warnings(), afterFirst);
}

TEST(AppTableRegistryTest, TheSyncTablesComeFirstInTheApplicationsRegistry) {
    const auto tables = TableRegistry::global().tablesInCreationOrder();
    // Stops the test before the indexing below when there are too few tables. More than four are
    // fine, because other tables may be registered after these.
    ASSERT_GE(tables.size(), 4u);
    EXPECT_EQ(tables[0]->name, "sync_outbox_entries");
    EXPECT_EQ(tables[1]->name, "sync_session_entries");
    EXPECT_EQ(tables[2]->name, "sync_failure_entries");
    EXPECT_EQ(tables[3]->name, "sync_cursor_entries");
}

}  // namespace
}  // namespace nelvo
