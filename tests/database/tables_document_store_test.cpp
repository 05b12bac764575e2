/*
 * These tests check the ten document tables of the application database, from their schema to
 * stored values and refusals. Schema checks open and close the database through AppDatabase, then
 * inspect the same file over a raw connection and compare it with a golden text file and a list of
 * indexes. Data tests keep the database open and send their work through its write and read tasks,
 * using the table accessors of AppDatabaseBase. The last test builds an older file by hand and
 * opens it twice, to see that the upgrade adds the tables, keeps the rows and changes nothing the
 * second time.
 */
#include "database/core/app_database.h"
#include "database/core/sql_connection.h"
#include "database/core/sql_error.h"
#include "database/schema/app_database_base.h"

#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nelvo::db {
namespace {

using test::runTask;

// The list drives the schema comparison, the index search and the choice of what to leave out of
// the old file. A new document table has to be added both here and to the golden file, since their
// sizes are compared.
const std::vector<std::string> kDocumentTables = {
    "documents_local_entries",          "document_lines_local_entries",    "document_relations_local_entries",
    "document_activity_local_entries",  "document_sync_state_entries",     "document_version_entries",
    "approval_state_local_entries",     "document_command_outbox_entries", "document_command_ack_entries",
    "document_server_identity_entries",
};

// Gives a time on one fixed day, with milliseconds for the rounding case. The fields must form a
// valid date, as the optional is dereferenced unchecked.
DateTime local(int h, int m, int s, int ms = 0) {
    return *DateTime::fromFields(2025, 3, 1, h, m, s, ms);
}

// The lines of the golden file, grouped by table.
std::map<std::string, std::vector<std::string>> goldenTableInfo() {
    // A file that cannot be opened is not reported here: the loop ends at once and the map is
    // empty. The caller notices through the size check or through at().
    std::ifstream file(NELVO_TEST_SOURCE_DIR "/fixtures/document_store_table_info.txt");
    std::map<std::string, std::vector<std::string>> tables;
    std::string line;
    while (std::getline(file, line)) {
        // Blank lines and lines starting with # are skipped. The table name is the text before the
        // first bar, but the whole line is stored, so it can be compared directly with a row from
        // tableInfo.
        if (!line.empty() && line[0] != '#') {
            tables[line.substr(0, line.find('|'))].push_back(line);
        }
    }
    return tables;
}

// Describes a table with one line per column, in the golden file's form:
// table|cid|name|type|notnull|default|pk. Any change to the fields or their order here has to be
// made in that file as well.
std::vector<std::string> tableInfo(SqlConnection& connection, const std::string& table) {
    std::vector<std::string> rows;
    SqlStatement statement = connection.prepare(
        "SELECT cid, name, type, \"notnull\", coalesce(dflt_value, 'NULL'), pk FROM pragma_table_info(?)");
    statement.bind(1, table);
    while (statement.step()) {
        rows.push_back(table + "|" + statement.columnText(0) + "|" + statement.columnText(1) + "|" +
                       statement.columnText(2) + "|" + statement.columnText(3) + "|" +
                       statement.columnText(4) + "|" + statement.columnText(5));
    }
    return rows;
}

// The indexes made by statement over the document tables, with their uniqueness.
std::map<std::string, bool> documentIndexes(SqlConnection& connection) {
    std::map<std::string, bool> indexes;
    for (const std::string& table : kDocumentTables) {
        // Origin c marks indexes made by CREATE INDEX. Those SQLite creates itself for primary
        // keys and UNIQUE constraints are left out, so the result can be compared with a list of
        // named indexes.
        SqlStatement statement =
            connection.prepare("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c'");
        statement.bind(1, table);
        while (statement.step()) {
            indexes[statement.columnText(0)] = statement.get<int>(1) == 1;
        }
    }
    return indexes;
}

// Takes a snapshot of the whole schema as text, for comparing a file before and after a reopening.
// Automatic indexes have a NULL sql column, and without coalesce the whole concatenated row would
// become NULL. The fixed order keeps two snapshots comparable by position.
std::vector<std::string> schemaRows(SqlConnection& connection) {
    std::vector<std::string> rows;
    SqlStatement statement = connection.prepare(
        "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master "
        "ORDER BY type, name");
    while (statement.step()) {
        rows.push_back(statement.columnText(0));
    }
    return rows;
}

// Counts the statements SQLite starts on a connection while it is alive.
class StatementCounter {
public:
    // SQLite keeps the address of this object and passes it to the callback. That is why copying
    // is deleted and why the counter must not outlive the connection. A connection has one trace
    // callback at a time, so a second counter on it would replace the first.
    explicit StatementCounter(SqlConnection& connection) : handle_(connection.handle()) {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementCounter::onStatement, this);
    }
    // An empty mask with no callback switches tracing off, so SQLite does not call into a
    // destroyed object.
    ~StatementCounter() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;
    int count() const { return count_; }

private:
    // SQLite calls this as a plain C function, so it is static and gets the counter back from the
    // context pointer. The other arguments are not needed for counting.
    static int onStatement(unsigned, void* self, void*, void*) {
        ++static_cast<StatementCounter*>(self)->count_;
        return 0;
    }
    sqlite3* handle_;
    int count_ = 0;
};

class DocumentStoreTablesTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The file object needs the path made by the base SetUp, so it is an optional filled here
        // and not a member built in the constructor.
        file_.emplace(path());
    }
    // Opens the test file and waits for the open task to finish. It can be called again after a
    // close to reopen the same file, which is how the upgrade test gets its second opening. It
    // must run before write, which uses db_ unchecked.
    std::shared_ptr<AppDatabase> openDatabase() {
        db_ = file_->open();
        runTask(db_->open());
        return db_;
    }
    // Runs the work as a serialized write, waits for it and passes its result back. An exception
    // thrown by the work reaches the caller too, which the refusal test relies on.
    template <class F>
    auto write(F&& work) {
        return runTask(db_->serializedWrite(std::forward<F>(work)));
    }
    // Fills just enough for a document row to be accepted and leaves the other fields absent, so
    // that their defaults apply. One time serves for both creation and update.
    static DocumentsLocalEntriesCompanion document(const std::string& id, DateTime createdAt) {
        return {.id = id,
                .storeId = "s1",
                .documentType = "invoice",
                .status = "draft",
                .createdAt = createdAt,
                .updatedAt = createdAt};
    }

    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    AppDatabaseBase tables_;
};

TEST_F(DocumentStoreTablesTest, NewFileHoldsTheTenTablesAsWrittenOutAndTheirEighteenIndexes) {
    openDatabase();
    // Creating the schema may skip parts, and none of the document store's may be among them. The
    // second search is needed because approval_state_local_entries is the one table name without
    // the word document.
    for (const std::string& part : db_->skippedSchemaParts()) {
        EXPECT_EQ(part.find("document"), std::string::npos) << part;
        EXPECT_EQ(part.find("approval"), std::string::npos) << part;
    }
    runTask(db_->close());
    SqlConnection raw = file_->connect();
    const auto golden = goldenTableInfo();
    // A fatal check: if the golden file is missing or incomplete, the test stops here with a clear
    // message instead of failing on every table.
    ASSERT_EQ(golden.size(), kDocumentTables.size());
    for (const std::string& table : kDocumentTables) {
        ASSERT_TRUE(golden.contains(table)) << table;
        EXPECT_EQ(tableInfo(raw, table), golden.at(table));
    }
    // Three of these are unique: the idempotency key of the outbox and the two directions of the
    // server identity. Comparing whole maps means that an additional index, a missing one or a
    // changed uniqueness all fail.
    const std::map<std::string, bool> expected = {
        {"idx_documents_local_store_type_status", false}, {"idx_documents_local_branch_date", false},
        {"idx_documents_local_server_id", false},         {"idx_document_lines_local_document", false},
        {"idx_document_relations_local_document", false}, {"idx_document_activity_local_document", false},
        {"idx_document_sync_state_document", false},      {"idx_document_versions_document", false},
        {"idx_approval_state_local_document", false},     {"idx_document_command_outbox_idempotency", true},
        {"idx_document_command_outbox_status", false},    {"idx_document_command_outbox_aggregate", false},
        {"idx_document_command_ack_command", false},      {"idx_document_server_identity_local", true},
        {"idx_document_server_identity_server", true},    {"idx_documents_local_list", false},
        {"idx_documents_local_global_search", false},     {"idx_documents_local_summary", false},
    };
    EXPECT_EQ(documentIndexes(raw), expected);
    // The order of the columns counts as well, and the index list does not show it. The type comes
    // first, so a server id is unique within its aggregate type and not across all of them.
    EXPECT_EQ(raw.queryValue<std::string>("SELECT group_concat(name) FROM pragma_index_info(?)",
                                          std::string("idx_document_server_identity_server")),
              "aggregate_type,server_id");
}

// The document store keeps each instant in the second that holds it; the sale tables keep the form
// their files already hold.
TEST_F(DocumentStoreTablesTest, DateTimesAreStoredAsTheSecondThatHoldsThemAndReadBackLocal) {
    openDatabase();
    const DateTime epoch = DateTime::fromMillisecondsSinceEpoch(0);
    struct Case {
        const char* what;
        DateTime value;
        std::int64_t documentStored;
        std::int64_t saleStored;
    };
    // The two columns differ only before the epoch. The document column rounds down, so -0.5 s
    // becomes -1 and -1.5 s becomes -2, while the sale column drops the fraction towards zero and
    // gives 0 and -1. After the epoch both agree: 12:00:00.900 is stored as 12:00:00.
    const Case cases[] = {
        {"12:00:00.900", local(12, 0, 0, 900), dateTimeToStoredSeconds(local(12, 0, 0)),
         dateTimeToStoredSeconds(local(12, 0, 0))},
        {"0.5 s before the epoch", epoch.addMicroseconds(-500'000), -1, 0},
        {"1.5 s before the epoch", epoch.addMicroseconds(-1'500'000), -2, -1},
        {"1 µs before the epoch", epoch.addMicroseconds(-1), -1, 0},
        {"the epoch", epoch, 0, 0},
        {"2 s after the epoch", epoch.addMicroseconds(2'000'000), 2, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows get the ids d0 to d5 in the order of the cases. The part after the loop reads
        // d0 and so depends on 12:00:00.900 staying first.
        const std::string id = "d" + std::to_string(n++);
        const auto [documentStored, saleStored, found] = write([&](SqlConnection& conn) {
            tables_.documentsLocalEntries().insert(conn, document(id, c.value));
            tables_.posSaleEntries().insert(conn, PosSaleEntriesCompanion{.localId = id,
                                                                          .localSaleNumber = id,
                                                                          .storeId = "s1",
                                                                          .saleJson = "{}",
                                                                          .soldAt = c.value,
                                                                          .createdAt = c.value});
            // A condition binds the same stored form as the write.
            const auto rows = tables_.documentsLocalEntries().select(
                conn, eq(&DocumentsLocalEntry::createdAt, c.value) && eq(&DocumentsLocalEntry::id, id));
            // The stored numbers are read as plain integers, past the conversion to DateTime.
            // Reading them through the table classes could hide a wrong rounding behind a matching
            // one on the way back.
            return std::make_tuple(
                *conn.queryValue<std::int64_t>("SELECT created_at FROM documents_local_entries WHERE id = ?",
                                               id),
                *conn.queryValue<std::int64_t>("SELECT sold_at FROM pos_sale_entries WHERE local_id = ?", id),
                rows.size());
        });
        EXPECT_EQ(documentStored, c.documentStored);
        EXPECT_EQ(saleStored, c.saleStored);
        // The id in the condition matters, because d1 and d3 are both stored as -1 and a search by
        // time alone would find two rows once d3 is in. Finding the row at all shows that the
        // searched value, too, was rounded down.
        EXPECT_EQ(found, 1u);
    }

    const auto row = runTask(
        db_->read([&](SqlConnection& c) { return tables_.documentsLocalEntries().findByKey(c, "d0"); }));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->createdAt, local(12, 0, 0));
    EXPECT_FALSE(row->createdAt.isUtc());
    // The copy holds the same instants, only expressed in UTC. The rows must still count as
    // different, so the equality of rows sees whether a time is local or UTC and not just the
    // moment it names.
    DocumentsLocalEntry utc = *row;
    utc.createdAt = row->createdAt.toUtc();
    utc.updatedAt = row->updatedAt.toUtc();
    EXPECT_NE(*row, utc);
    // JSON carries milliseconds, although the column holds seconds. The fraction of 900 ms is
    // already gone, since the row came from the database. An unset date appears as an explicit
    // null, not as a missing key.
    const Json json = toJson(*row);
    ASSERT_TRUE(json.at("createdAt").is_number_integer());
    EXPECT_EQ(json.at("createdAt").get<std::int64_t>(), local(12, 0, 0).millisecondsSinceEpoch());
    EXPECT_TRUE(json.at("documentDate").is_null());
}

TEST_F(DocumentStoreTablesTest, RowsWithOnlyTheirRequiredColumnsReadBackTheDefaults) {
    openDatabase();
    const DateTime at = local(9, 0, 0);
    // All five rows go in within one write. The document itself comes last, so the rows naming d1
    // must be accepted before it exists.
    write([&](SqlConnection& c) {
        tables_.documentCommandOutboxEntries().insert(
            c, DocumentCommandOutboxEntriesCompanion{.id = "cmd-1",
                                                     .aggregateType = "document",
                                                     .aggregateLocalId = "d1",
                                                     .commandType = std::string(kCreateInvoiceCommand),
                                                     .idempotencyKey = "key-1",
                                                     .payloadJson = "{}",
                                                     .createdAt = at,
                                                     .updatedAt = at});
        tables_.documentCommandAckEntries().insert(
            c, DocumentCommandAckEntriesCompanion{.id = "cmd-1:accepted:",
                                                  .commandId = "cmd-1",
                                                  .aggregateLocalId = "d1",
                                                  .serverStatus = "accepted",
                                                  .receivedAt = at});
        tables_.documentVersionEntries().insert(c, DocumentVersionEntriesCompanion{.id = "v1",
                                                                                   .documentLocalId = "d1",
                                                                                   .documentType = "invoice",
                                                                                   .status = "draft",
                                                                                   .createdAt = at,
                                                                                   .updatedAt = at});
        tables_.documentSyncStateEntries().insert(c,
                                                  DocumentSyncStateEntriesCompanion{.id = "d1",
                                                                                    .documentLocalId = "d1",
                                                                                    .documentType = "invoice",
                                                                                    .status = "draft",
                                                                                    .createdAt = at,
                                                                                    .updatedAt = at});
        tables_.documentsLocalEntries().insert(c, document("d1", at));
    });
    runTask(db_->read([&](SqlConnection& c) {
        const auto command = tables_.documentCommandOutboxEntries().findByKey(c, "cmd-1");
        EXPECT_EQ(command->status, kDocumentCommandQueued);
        EXPECT_EQ(command->retries, 0);
        EXPECT_EQ(command->expectedVersionNo, 0);
        EXPECT_EQ(command->aggregateServerId, std::nullopt);
        EXPECT_EQ(command->errorMessage, std::nullopt);
        EXPECT_EQ(command->lastAttemptAt, std::nullopt);
        EXPECT_EQ(tables_.documentCommandAckEntries().findByKey(c, "cmd-1:accepted:")->responseJson, "{}");
        EXPECT_EQ(tables_.documentCommandAckEntries().findByKey(c, "cmd-1:accepted:")->serverVersionNo,
                  std::nullopt);
        const auto version = tables_.documentVersionEntries().findByKey(c, "v1");
        EXPECT_EQ(version->syncStatus, "synced");
        EXPECT_EQ(version->versionNo, 0);
        EXPECT_EQ(version->snapshotJson, "{}");
        const auto state = tables_.documentSyncStateEntries().findByKey(c, "d1");
        // This default differs from the other two syncStatus columns checked here: a sync state
        // starts as local_only, while a version and a document start as synced. Code that creates
        // unsynced documents therefore cannot rely on the default of those two.
        EXPECT_EQ(state->syncStatus, "local_only");
        EXPECT_FALSE(state->conflictDetected);
        EXPECT_EQ(state->payloadJson, "{}");
        const auto head = tables_.documentsLocalEntries().findByKey(c, "d1");
        EXPECT_EQ(head->syncStatus, "synced");
        EXPECT_EQ(head->currencyCode, "USD");
        EXPECT_EQ(head->totalMinor, 0);
        // The checks run inside the read task, and the returned 0 is not used.
        return 0;
    }));
}

TEST_F(DocumentStoreTablesTest, RefusalsComeBeforeAnyStatementOrFromTheStoresOwnConstraints) {
    openDatabase();
    const DateTime at = local(9, 0, 0);
    // A present null in a NOT NULL column with a default is refused before SQL runs.
    DocumentsLocalEntriesCompanion nullStatus = document("d1", at);
    // Left untouched, the field would be absent and the column would take its default, synced.
    // Assigning nullopt makes it a given value that happens to be null, which is a different case.
    nullStatus.syncStatus = std::nullopt;
    const int statements = write([&](SqlConnection& c) {
        // The counter is created inside the callback, so it sees only what the two refused calls
        // start and not what serializedWrite itself may run before or after. A count of 0 shows
        // that the check happens in C++.
        StatementCounter counter(c);
        EXPECT_THROW(tables_.documentsLocalEntries().insert(c, nullStatus), InvalidDataException);
        EXPECT_THROW(tables_.documentsLocalEntries().upsert(c, nullStatus), InvalidDataException);
        return counter.count();
    });
    EXPECT_EQ(statements, 0);

    // Leaves the aggregate type fixed, so the cases below vary only the row id and the pair of
    // local and server id.
    auto identity = [&](const std::string& id, const std::string& localId, const std::string& serverId) {
        return DocumentServerIdentityEntriesCompanion{.id = id,
                                                      .aggregateType = "document",
                                                      .localId = localId,
                                                      .serverId = serverId,
                                                      .createdAt = at,
                                                      .updatedAt = at};
    };
    write([&](SqlConnection& c) {
        tables_.documentServerIdentityEntries().insert(c, identity("i1", "local-1", "srv-1"));
        // Another aggregate type may reuse both ids.
        tables_.documentServerIdentityEntries().insert(
            c, DocumentServerIdentityEntriesCompanion{.id = "i2",
                                                      .aggregateType = "customer",
                                                      .localId = "local-1",
                                                      .serverId = "srv-1",
                                                      .createdAt = at,
                                                      .updatedAt = at});
    });
    struct Case {
        const char* what;
        std::function<void(SqlConnection&)> run;
    };
    const Case refused[] = {
        {"conflict_detected 2",
         [](SqlConnection& c) {
             // Raw SQL is used to get the number 2 into a column that the row type exposes as a
             // flag. The other values are ordinary, which leaves this one as the reason for the
             // refusal.
             c.execute(
                 "INSERT INTO document_sync_state_entries (id, document_local_id, document_type, status, "
                 "conflict_detected, created_at, updated_at) VALUES ('s1', 'd1', 'invoice', 'draft', 2, 0, "
                 "0)");
         }},
        {"a second local id for one server id",
         [&](SqlConnection& c) {
             // Both i3 and local-2 are new, so only the pair of document and srv-1 repeats. The
             // refusal must come from the unique index on the server side.
             tables_.documentServerIdentityEntries().insert(c, identity("i3", "local-2", "srv-1"));
         }},
        {"a second server id for one local id",
         [&](SqlConnection& c) {
             // The mirror image: srv-2 is new and local-1 is already taken for documents, so the
             // index on the local side has to refuse it.
             tables_.documentServerIdentityEntries().insert(c, identity("i4", "local-1", "srv-2"));
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Each case runs in a write of its own, so one failure cannot hide the next.
        EXPECT_THROW(write(c.run), SqlError);
    }
    runTask(db_->read([&](SqlConnection& c) {
        // Nothing of the refused writes may remain. The two identities are i1 and i2, which share
        // both ids but differ in their type.
        EXPECT_EQ(tables_.documentsLocalEntries().count(c), 0);
        EXPECT_EQ(tables_.documentSyncStateEntries().count(c), 0);
        EXPECT_EQ(tables_.documentServerIdentityEntries().count(c), 2);
        return 0;
    }));
}

// A file of version 8: the tables of the steps up to 8 (the retired queue among them), the product
// table before the columns of steps 13 and 14, and no document table.
void writeVersion8File(SqlConnection& raw) {
    // These tables are not document tables but also came after version 8. Creating them here would
    // make the file look newer than its version number says.
    const std::set<std::string> later = {"sync_outbox_entries", "sync_session_entries",
                                         "pos_cart_line_entries"};
    // The remaining tables are made from the current CREATE statements, in the registry's order,
    // and then cut back. A column added to one of them by a later step has to be dropped below as
    // well, or the old file would already contain it.
    for (const TableEntry* table : TableRegistry::global().tablesInCreationOrder()) {
        const bool document =
            std::find(kDocumentTables.begin(), kDocumentTables.end(), table->name) != kDocumentTables.end();
        if (!document && !later.contains(table->name)) {
            raw.exec(table->createStatement);
        }
    }
    for (const char* column :
         {"expiry_date", "important_dates_json", "search_text", "deduplication_key", "deduplication_score"}) {
        raw.exec(std::string("ALTER TABLE pos_product_entries DROP COLUMN ") + column);
    }
    // This table is written out by hand because it is retired. Its single row, q-1, is there to be
    // followed through the upgrade.
    raw.exec(
        "CREATE TABLE sync_queue_entries (id TEXT NOT NULL PRIMARY KEY, aggregate_type TEXT NOT NULL, "
        "aggregate_id TEXT NOT NULL, operation TEXT NOT NULL, payload_json TEXT NOT NULL, status TEXT NOT "
        "NULL, "
        "attempt_count INTEGER NOT NULL, created_at INTEGER NOT NULL)");
    raw.execute(
        "INSERT INTO sync_queue_entries VALUES ('q-1', 'sale', 'ref-1', 'create', '{}', 'pending', 0, 1)");
    raw.execute(
        "INSERT INTO pos_category_entries (id, name, sort_order, updated_at) VALUES ('c1', 'Tea', 0, 0)");
    // The version number tells the opening code from which step to continue. Without it the file
    // would not count as a version 8 file, whatever tables it holds.
    raw.setUserVersion(8);
}

TEST_F(DocumentStoreTablesTest, Version8FileGainsTheTenTablesWithTheirIndexesOnceAndKeepsItsRows) {
    {
        // The block closes the raw connection before the application opens the same file.
        SqlConnection raw = file_->connect();
        writeVersion8File(raw);
    }
    openDatabase();
    runTask(db_->close());
    std::vector<std::string> afterUpgrade;
    {
        SqlConnection raw = file_->connect();
        EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
        const auto golden = goldenTableInfo();
        for (const std::string& table : kDocumentTables) {
            EXPECT_EQ(tableInfo(raw, table), golden.at(table)) << table;
        }
        EXPECT_EQ(documentIndexes(raw).size(), 18u);
        EXPECT_EQ(raw.queryValue<std::string>("SELECT name FROM pos_category_entries WHERE id = 'c1'"),
                  "Tea");
        // The row was written to sync_queue_entries and is now found under the same id in
        // sync_outbox_entries, so the upgrade carries waiting entries over instead of dropping
        // them with the old table.
        EXPECT_EQ(raw.queryValue<std::string>("SELECT id FROM sync_outbox_entries"), "q-1");
        afterUpgrade = schemaRows(raw);
    }
    // The second opening finds a file already at the current version. The snapshots include names
    // and SQL text, so a table or index that was added, removed or rebuilt differently would show
    // up.
    openDatabase();
    runTask(db_->close());
    SqlConnection raw = file_->connect();
    EXPECT_EQ(schemaRows(raw), afterUpgrade);
}

}  // namespace
}  // namespace nelvo::db
