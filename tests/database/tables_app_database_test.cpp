#include "database/core/app_database.h"
#include "database/core/app_schema_tables.h"
#include "database/core/local_database_encryption.h"
#include "database/core/sql_connection.h"
#include "database/schema/app_database_base.h"
#include "database/schema/query_watch.h"
#include "database/schema/table_change_notifier.h"

#include "memory_key_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <set>

namespace nelvo::db {
namespace {

using test::runTask;

// The key store hands this text to the database, and openRaw applies the same text itself; if the
// two differed, neither side could read the other's files.
constexpr char kKey[] = "6a0e0f2b9c33d1e4a5b6c7d8e9f0a1b2c3d4e5f60718293a4b5c6d7e8f901234";

// The names a query lists for one table.
std::vector<std::string> namesOf(SqlConnection& connection, const char* sql, const std::string& table) {
    std::vector<std::string> names;
    SqlStatement statement = connection.prepare(sql);
    statement.bind(1, table);
    while (statement.step()) {
        names.push_back(statement.columnText(0));
    }
    return names;
}

std::vector<std::string> columnsOf(SqlConnection& connection, const std::string& table) {
    // A table that does not exist gives an empty list, not an error.
    return namesOf(connection, "SELECT name FROM pragma_table_info(?)", table);
}

// The indexes made by statement, not those SQLite makes for the key.
std::vector<std::string> indexesOf(SqlConnection& connection, const std::string& table) {
    // Sorting by name makes the result comparable with a literal list, which therefore has to be
    // in alphabetical order.
    return namesOf(connection, "SELECT name FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name",
                   table);
}

// The sale and catalogue tables in a real database file, created or upgraded by the database core.
class SaleCatalogueDatabaseTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The store already holds the key. The first argument names the database, and openRaw
        // counts on the file being called "nelvo_pos_db.sqlite" in the test directory.
        encryption_ = std::make_shared<LocalDatabaseEncryption>(
            "nelvo_pos_db", std::make_shared<test::MemoryKeyStore>(std::string(kKey)),
            [this] { return path(); });
        // Has to run before a database is made or an older file is written, since both take their
        // tables from this registry.
        AppDatabaseBase::registerTables(registry_);
    }
    // Gives a new database that is not open yet; open(), or the first read or write, does that. It
    // keeps a pointer to the fixture's registry, so it must not outlive the fixture.
    std::unique_ptr<AppDatabase> database() {
        AppDatabaseOptions options;
        options.encryption = encryption_;
        options.registry = &registry_;
        return std::make_unique<AppDatabase>(std::move(options));
    }
    SqlConnection openRaw() {
        SqlConnection connection(filePath("nelvo_pos_db.sqlite"));
        // The key has to be applied before any other statement touches the file. Where no file
        // exists yet, the connection starts a new one under this key.
        LocalDatabaseEncryption::applyLocalDatabaseKey(connection, kKey);
        return connection;
    }
    // Sets just the fields an insert needs, so the other columns show their defaults when the row
    // is read.
    static PosProductEntriesCompanion product(const std::string& id) {
        return {.id = id, .storeId = "s1", .name = id, .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)};
    }

    // A file of an older version: every registered table but `without`, as they are now.
    void writeOlderFile(int version, const std::vector<std::string>& without) {
        // Several tests call this in a loop for the same path. The file of the previous round is
        // removed, and what the encryption class remembers between opens is dropped, before a new
        // file is started.
        QFile::remove(filePath("nelvo_pos_db.sqlite"));
        LocalDatabaseEncryption::forgetPreparations();
        SqlConnection raw = openRaw();
        for (const TableEntry* table : registry_.tablesInCreationOrder()) {
            // A name in `without` that matches no registered table is ignored, so a misspelt one
            // leaves the file complete and the test without its subject.
            if (std::find(without.begin(), without.end(), table->name) == without.end()) {
                raw.exec(table->createStatement);
            }
        }
        // Only the number is old: the open uses it to choose its steps. A test that needs an older
        // column set has to drop the columns itself.
        raw.setUserVersion(version);
    }

    std::shared_ptr<LocalDatabaseEncryption> encryption_;
    // Belongs to the fixture and not to the process, unlike TableRegistry::global().
    TableRegistry registry_;
    AppDatabaseBase tables_;
};

bool hasTable(SqlConnection& connection, const std::string& table) {
    // The type condition keeps an index or a view of the same name from being counted.
    return connection.queryValue<std::int64_t>(
               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", table) == 1;
}

// SQLite keeps a table's statement without "IF NOT EXISTS" and the closing semicolon.
std::string storedCreateStatement(const TableSchema& schema) {
    std::string expected = schema.createTableSql();
    // Cuts by length without looking at the text, so the statement must begin with exactly this
    // prefix and end in a semicolon: CREATE TABLE IF NOT EXISTS "t" (...); becomes CREATE TABLE
    // "t" (...).
    expected.replace(0, std::string("CREATE TABLE IF NOT EXISTS ").size(), "CREATE TABLE ");
    expected.pop_back();
    return expected;
}

TEST_F(SaleCatalogueDatabaseTest, NewFileHoldsEveryTableAsDeclared) {
    auto db = database();
    runTask(db->open());
    SqlConnection raw = openRaw();
    // Because the stored text is compared, a differing column order, default or constraint is
    // found as well as a missing table.
    for (const TableSchema* schema : AppDatabaseBase::allSchemaEntities()) {
        // SQLite keeps the statement's text, without "IF NOT EXISTS" and the closing semicolon.
        EXPECT_EQ(
            raw.queryValue<std::string>("SELECT sql FROM sqlite_master WHERE name = ?", schema->sqlName()),
            storedCreateStatement(*schema));
    }
}

TEST_F(SaleCatalogueDatabaseTest, NewFileLeavesOutNoTableOfTheSchemaList) {
    auto db = database();
    runTask(db->open());
    std::set<std::string> declared;
    for (const TableSchema* schema : AppDatabaseBase::allSchemaEntities()) {
        declared.insert(schema->sqlName());
    }
    std::vector<std::string> later;
    SqlConnection raw = openRaw();
    for (const std::string& table : appSchemaTableOrder()) {
        // The order list and the declared schemas are kept apart, so each name is checked both
        // ways: a declared table must be in the file, an undeclared one must not.
        EXPECT_EQ(hasTable(raw, table), declared.contains(table)) << table;
        if (!declared.contains(table)) {
            later.push_back(table);
        }
    }
    // Expects every listed table to be declared. A name added to the list alone fails here and is
    // shown by name.
    EXPECT_EQ(later, std::vector<std::string>{});
    std::vector<std::string> created;
    for (const std::string& part : db->skippedSchemaParts()) {
        // A skipped table is reported as "create " and its name; the prefix has 7 characters, so
        // "create abc" gives "abc". A skipped part of another kind counts as a failure.
        if (part.starts_with("create ")) {
            created.push_back(part.substr(7));
        } else {
            ADD_FAILURE() << part;
        }
    }
    // The skipped parts need not come in the order of the list, so both sides are sorted before
    // they are compared.
    std::sort(created.begin(), created.end());
    std::sort(later.begin(), later.end());
    EXPECT_EQ(created, later);
}

TEST_F(SaleCatalogueDatabaseTest, Version7FileGainsTheBarcodeTablesWithTheirIndexes) {
    const std::vector<std::string> barcodeTables = {"pos_barcode_index_entries",
                                                    "pos_barcode_generation_rule_entries",
                                                    "pos_barcode_label_template_entries"};
    writeOlderFile(7, barcodeTables);
    {
        SqlConnection raw = openRaw();
        // writeOlderFile wrote the product table with today's columns, so this one is taken out
        // for the upgrade to add. The last check of the test expects it exactly once.
        raw.exec("ALTER TABLE pos_product_entries DROP COLUMN packaging_levels_json");
        // The payload is not given, so the "{}" read back later is the table's default, and
        // finding the row at all shows that the upgrade kept it.
        raw.execute(
            "INSERT INTO feature_cache_entries (key, updated_at) VALUES ('tenant_intelligence_snapshot', 0)");
    }
    auto db = database();
    runTask(db->open());

    SqlConnection raw = openRaw();
    EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
    for (const TableSchema* schema :
         {&schemaOf<PosBarcodeIndexEntry>(), &schemaOf<PosBarcodeGenerationRuleEntry>(),
          &schemaOf<PosBarcodeLabelTemplateEntry>()}) {
        // A table added by an upgrade must have the same stored text as one in a new file.
        EXPECT_EQ(
            raw.queryValue<std::string>("SELECT sql FROM sqlite_master WHERE name = ?", schema->sqlName()),
            storedCreateStatement(*schema));
    }
    EXPECT_EQ(
        indexesOf(raw, "pos_barcode_index_entries"),
        (std::vector<std::string>{"idx_pos_barcode_index_product", "idx_pos_barcode_index_store_barcode"}));
    EXPECT_EQ(indexesOf(raw, "pos_barcode_generation_rule_entries"),
              std::vector<std::string>{"idx_pos_barcode_rules_store"});
    EXPECT_EQ(indexesOf(raw, "pos_barcode_label_template_entries"),
              std::vector<std::string>{"idx_pos_barcode_label_templates_store"});
    // Lists the indexed columns in index order. The store has to come first for lookups of a
    // barcode within one store.
    EXPECT_EQ(raw.queryValue<std::string>("SELECT group_concat(name) FROM pragma_index_info(?)",
                                          std::string("idx_pos_barcode_index_store_barcode")),
              "store_id,normalized_barcode");
    // The rows of the older file stay, and the database reaches them through its own tables.
    const auto cached = runTask(db->read([&](SqlConnection& c) {
        return db->featureCacheEntries().findByKey(c, "tenant_intelligence_snapshot");
    }));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->payloadJson, "{}");
    EXPECT_EQ(raw.queryValue<std::int64_t>("SELECT count(*) FROM pragma_table_info('pos_product_entries') "
                                           "WHERE name = 'packaging_levels_json'"),
              1);
}

// A table registered after a file reached its version is created by no step that file still runs:
// every open creates what the file lacks, whatever its version, and keeps the rows it holds.
TEST_F(SaleCatalogueDatabaseTest, EveryOpenCreatesTheRegisteredTablesTheFileLacks) {
    struct Case {
        // Written into the file as its user version, which may lie below, at or above the version
        // of this build.
        int storedVersion;
        const char* table;
    };
    const Case cases[] = {
        {2, "inventory_snapshot_entries"},
        {3, "inventory_snapshot_entries"},
        {7, "feature_cache_entries"},
        {7, "pos_barcode_generation_rule_entries"},
        {12, "print_profile_entries"},
        {14, "pos_cart_line_entries"},
        {15, "pos_barcode_index_entries"},
        {15, "feature_cache_entries"},
        {16, "pos_cart_line_entries"},
        {4, "marketplace_profile_snapshot_entries"},
        {5, "marketplace_listing_snapshot_entries"},
        {13, "marketplace_message_snapshot_entries"},
        {17, "marketplace_draft_entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedVersion) + " " + c.table);
        writeOlderFile(c.storedVersion, {c.table});
        // The connection is a temporary and closes at the end of the statement, before the
        // database opens the file.
        openRaw().execute(
            "INSERT INTO pos_category_entries (id, name, sort_order, updated_at) VALUES ('c1', 'Tea', 0, 0)");
        auto db = database();
        runTask(db->open());
        for (const std::string& part : db->skippedSchemaParts()) {
            // Other parts may be skipped here, but none that names the table this case is about.
            EXPECT_EQ(part.find(c.table), std::string::npos) << part;
        }
        runTask(db->close());
        SqlConnection raw = openRaw();
        EXPECT_TRUE(hasTable(raw, c.table));
        // An open raises the version but does not lower it. If kVersion were 15, a file stored as
        // 2 would end at 15 and one stored as 17 would stay at 17.
        EXPECT_EQ(raw.userVersion(), std::max(c.storedVersion, app_schema::kVersion));
        EXPECT_EQ(raw.queryValue<std::string>("SELECT name FROM pos_category_entries WHERE id = 'c1'"),
                  "Tea");
    }
}

// Files that passed the marketplace's step before its tables were declared, and files older than
// that step, end up with all nine as a new file declares them.
TEST_F(SaleCatalogueDatabaseTest, FilesWithoutTheMarketplaceTablesGainAllNine) {
    const std::vector<std::string> marketplace = {"marketplace_profile_snapshot_entries",
                                                  "marketplace_merchant_snapshot_entries",
                                                  "marketplace_listing_snapshot_entries",
                                                  "marketplace_request_snapshot_entries",
                                                  "marketplace_offer_snapshot_entries",
                                                  "marketplace_thread_snapshot_entries",
                                                  "marketplace_message_snapshot_entries",
                                                  "marketplace_order_snapshot_entries",
                                                  "marketplace_draft_entries"};
    for (const int version : {4, 5, 17}) {
        SCOPED_TRACE(version);
        writeOlderFile(version, marketplace);
        auto db = database();
        runTask(db->open());
        // Stricter than the test before: no part at all may be skipped, whichever version the file
        // started from.
        EXPECT_EQ(db->skippedSchemaParts(), std::vector<std::string>{});
        runTask(db->close());
        SqlConnection raw = openRaw();
        for (const SchemaEntity& entity : AppDatabaseBase::schemaEntityList()) {
            const TableSchema& schema = entity.schema();
            // Picks the tables by name prefix, so a further declared table with this prefix is
            // compared here without being listed above.
            if (!schema.sqlName().starts_with("marketplace_")) {
                continue;
            }
            EXPECT_EQ(
                raw.queryValue<std::string>("SELECT sql FROM sqlite_master WHERE name = ?", schema.sqlName()),
                storedCreateStatement(schema));
        }
        // The step runs them in the list's order, so the first created gets the lowest page.
        std::vector<std::string> byPage;
        SqlStatement pages = raw.prepare(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'marketplace%' ORDER BY "
            "rootpage");
        while (pages.step()) {
            byPage.push_back(pages.columnText(0));
        }
        // The vector is an ordered expectation, not just a set. Changing the creation order of
        // these tables fails here even if all of them are created correctly.
        EXPECT_EQ(byPage, marketplace);
    }
}

// The whole schema as the file holds it.
std::vector<std::string> schemaRows(SqlConnection& connection) {
    std::vector<std::string> rows;
    // Indexes that SQLite makes for a key have no SQL text. Without coalesce the null would turn
    // the whole joined row into null.
    SqlStatement statement = connection.prepare(
        "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') "
        "FROM sqlite_master ORDER BY type, name");
    while (statement.step()) {
        rows.push_back(statement.columnText(0));
    }
    return rows;
}

TEST_F(SaleCatalogueDatabaseTest, CurrentFileLackingATableGetsItOnceAndAnotherOpenChangesNothing) {
    writeOlderFile(15, {"pos_barcode_index_entries"});
    openRaw().execute(
        "INSERT INTO pos_category_entries (id, name, sort_order, updated_at) VALUES ('c1', 'Tea', 0, 0)");
    {
        // The inner scope ends this database before the file is examined and opened a second time.
        auto db = database();
        runTask(db->open());
        runTask(db->close());
    }
    std::vector<std::string> afterFirst;
    {
        SqlConnection raw = openRaw();
        EXPECT_EQ(indexesOf(raw, "pos_barcode_index_entries"),
                  (std::vector<std::string>{"idx_pos_barcode_index_product",
                                            "idx_pos_barcode_index_store_barcode"}));
        afterFirst = schemaRows(raw);
    }
    // Makes the second open start without what the first one left in memory, so it has to deal
    // with the file afresh.
    LocalDatabaseEncryption::forgetPreparations();
    auto db = database();
    runTask(db->open());
    const auto category =
        runTask(db->read([&](SqlConnection& c) { return tables_.posCategoryEntries().findByKey(c, "c1"); }));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->name, "Tea");
    runTask(db->close());
    SqlConnection raw = openRaw();
    // Type, name, table and SQL text must all match, so an index made twice under another name or
    // a rebuilt table with changed text would show.
    EXPECT_EQ(schemaRows(raw), afterFirst);
}

// Files of earlier builds hold an index of the cart lines on cart id and position, which no reader
// needs since the lines are read by the range of their key. The open drops it and keeps the rows.
TEST_F(SaleCatalogueDatabaseTest, AFileWithTheCartLineIndexOfEarlierBuildsLosesItAndKeepsItsLines) {
    // The file is complete and already at the current version, so no version step is due and the
    // index has to be dropped by work that runs on such files too.
    writeOlderFile(app_schema::kVersion, {});
    {
        SqlConnection raw = openRaw();
        raw.exec(
            "CREATE INDEX idx_pos_cart_lines_cart_position ON pos_cart_line_entries (cart_id, position)");
        for (const int position : {0, 1, 2}) {
            const std::string key = "l" + std::to_string(position);
            // The row id is built from the cart id and the line key, as the reads by key range
            // need it; the three lines differ in both key and position.
            raw.execute(
                "INSERT INTO pos_cart_line_entries (id, cart_id, line_key, position, line_json) "
                "VALUES (?, ?, ?, ?, ?)",
                cartLineRowId("active-cart::a", key), "active-cart::a", key, position, "{}");
        }
    }
    auto db = database();
    runTask(db->open());
    EXPECT_EQ(db->skippedSchemaParts(), std::vector<std::string>{});
    runTask(db->close());
    SqlConnection raw = openRaw();
    EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
    // Empty means that no index made by a statement is left on this table, not just that the old
    // one is gone.
    EXPECT_EQ(indexesOf(raw, "pos_cart_line_entries"), std::vector<std::string>{});
    EXPECT_EQ(raw.queryValue<std::int64_t>("SELECT count(*) FROM pos_cart_line_entries WHERE cart_id = ?",
                                           "active-cart::a"),
              3);
}

const std::vector<std::string>& operationsTables() {
    // Built on the first call and shared after that. The tests use it both to leave tables out of
    // a file and to pick the schemas to check, so a table missing from the list is neither removed
    // nor compared.
    static const std::vector<std::string> tables = {"branch_snapshot_entries",
                                                    "inventory_movement_snapshot_entries",
                                                    "reorder_suggestion_snapshot_entries",
                                                    "supplier_snapshot_entries",
                                                    "purchase_order_snapshot_entries",
                                                    "purchase_entry_snapshot_entries",
                                                    "purchase_return_snapshot_entries",
                                                    "stock_transfer_snapshot_entries",
                                                    "operations_draft_entries",
                                                    "register_snapshot_entries",
                                                    "expense_snapshot_entries"};
    return tables;
}

std::string sqlOfSchema(SqlConnection& connection) {
    // Joins the schema into one string, so that a test can compare it whole and also search it for
    // a fragment such as "table purchase_order_snapshot_entries".
    std::string text;
    SqlStatement statement = connection.prepare(
        "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master ORDER BY name");
    while (statement.step()) {
        text += statement.columnText(0) + "\n";
    }
    return text;
}

// Whatever version a file says, an open leaves it with every operations table, as declared and
// without rows; a file that claims the current version but lacks them (as earlier builds wrote
// them) gains them too.
TEST_F(SaleCatalogueDatabaseTest, OlderFilesGainTheOperationsTablesTheyLack) {
    // Used with stored version 9: that file lacks these two tables and already has the other nine
    // of the eleven operations tables.
    const std::vector<std::string> version10 = {"register_snapshot_entries", "expense_snapshot_entries"};
    struct Case {
        int storedVersion;
        std::vector<std::string> without;
    };
    const Case cases[] = {
        {2, operationsTables()},
        {9, version10},
        {15, operationsTables()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedVersion);
        writeOlderFile(c.storedVersion, c.without);
        {
            SqlConnection raw = openRaw();
            // One row in a table the upgrade has no reason to touch; the count of 1 at the end
            // shows that it survived.
            raw.execute("INSERT INTO pos_category_entries (id, name, updated_at) VALUES ('c1', 'Tea', 0)");
        }
        auto db = database();
        runTask(db->open());
        runTask(db->close());
        SqlConnection raw = openRaw();
        // Expects the exact version, so the stored versions in the cases must not be above
        // kVersion, which an open would leave as they are.
        EXPECT_EQ(raw.userVersion(), app_schema::kVersion);
        for (const TableSchema* schema : AppDatabaseBase::allSchemaEntities()) {
            if (std::find(operationsTables().begin(), operationsTables().end(), schema->sqlName()) ==
                operationsTables().end()) {
                continue;
            }
            EXPECT_EQ(raw.queryValue<std::string>("SELECT sql FROM sqlite_master WHERE name = ?",
                                                  schema->sqlName()),
                      storedCreateStatement(*schema));
            // A table name cannot be bound as a parameter, so it is put into the text in quotes.
            // The zero shows that the open creates the table without filling it.
            EXPECT_EQ(raw.queryValue<std::int64_t>("SELECT count(*) FROM \"" + schema->sqlName() + "\""), 0);
        }
        EXPECT_EQ(raw.queryValue<std::int64_t>("SELECT count(*) FROM pos_category_entries"), 1);
    }
}

TEST_F(SaleCatalogueDatabaseTest, FileWithoutTheStockTableOpensAndGainsItWithItsProductIndexes) {
    // The version stays at 7 while the table is missing, so the open has to add the table and its
    // seven indexes.
    writeOlderFile(7, {"inventory_snapshot_entries"});
    auto db = database();
    runTask(db->open());
    runTask(db->close());
    SqlConnection raw = openRaw();
    EXPECT_TRUE(hasTable(raw, "inventory_snapshot_entries"));
    EXPECT_EQ(indexesOf(raw, "inventory_snapshot_entries"),
              (std::vector<std::string>{
                  "idx_inventory_snapshot_branch_order", "idx_inventory_snapshot_branch_product",
                  "idx_inventory_snapshot_branch_totals", "idx_inventory_snapshot_branch_wants_reorder",
                  "idx_inventory_snapshot_product", "idx_inventory_snapshot_store_order",
                  "idx_inventory_snapshot_store_wants_reorder"}));
    EXPECT_EQ(raw.queryValue<std::string>("SELECT group_concat(name) FROM pragma_index_info(?)",
                                          std::string("idx_inventory_snapshot_product")),
              "store_product_id");
    // Column order matters here too: store and branch come before the product, so the index also
    // serves queries that fix only the first one or two.
    EXPECT_EQ(raw.queryValue<std::string>("SELECT group_concat(name) FROM pragma_index_info(?)",
                                          std::string("idx_inventory_snapshot_branch_product")),
              "store_id,branch_id,store_product_id");
}

TEST_F(SaleCatalogueDatabaseTest, OpeningACurrentFileAgainChangesNothing) {
    {
        auto db = database();
        runTask(db->open());
        runTask(db->close());
    }
    // The lambda runs at once, and its connection is closed when it returns, so the second open
    // does not meet a leftover reader.
    const std::string first = [&] {
        SqlConnection raw = openRaw();
        return sqlOfSchema(raw);
    }();
    auto db = database();
    runTask(db->open());
    runTask(db->close());
    SqlConnection raw = openRaw();
    EXPECT_EQ(sqlOfSchema(raw), first);
    // Makes sure the equality above did not compare two empty or nearly empty texts.
    EXPECT_NE(first.find("table purchase_order_snapshot_entries"), std::string::npos);
}

TEST_F(SaleCatalogueDatabaseTest, Version1FileGainsTheTablesWithTheirCurrentColumns) {
    {
        SqlConnection raw = openRaw();
        // The file has just these two tables, so everything else, the product table included, has
        // to come from the upgrade.
        raw.exec(schemaOf<SyncFailureEntry>().createTableSql());
        raw.exec(schemaOf<SyncCursorEntry>().createTableSql());
        raw.setUserVersion(1);
    }
    auto db = database();
    // open() is not called: the first write has to open the file and finish the upgrade before its
    // insert can find the product table.
    runTask(
        db->serializedWrite([&](SqlConnection& c) { tables_.posProductEntries().insert(c, product("p1")); }));
    const auto row =
        runTask(db->read([&](SqlConnection& c) { return tables_.posProductEntries().findByKey(c, "p1"); }));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->importantDatesJson, "[]");
    SqlConnection raw = openRaw();
    // Catches a column that a step added twice or left out. The number has to be raised together
    // with any new product column.
    EXPECT_EQ(columnsOf(raw, "pos_product_entries").size(), 53u);
}

TEST_F(SaleCatalogueDatabaseTest, OlderProductTableGainsItsLaterColumnsWithTheirDefaults) {
    {
        // A version 3 file: the product table before the columns of steps 4, 8 and 13.
        SqlConnection raw = openRaw();
        for (const TableEntry* table : registry_.tablesInCreationOrder()) {
            // All tables are created as they are today, and the eight later product columns are
            // then dropped, so only that table looks old.
            raw.exec(table->createStatement);
        }
        for (const char* column : {"local_reference_code", "barcode_details_json", "inventory_unit_code",
                                   "inherited_snapshot_json", "override_map_json", "packaging_levels_json",
                                   "expiry_date", "important_dates_json"}) {
            raw.exec(std::string("ALTER TABLE pos_product_entries DROP COLUMN ") + column);
        }
        // Inserted after the columns were dropped, so the values found in them later can only come
        // from the defaults of the added columns.
        raw.execute(
            "INSERT INTO pos_product_entries (id, store_id, name, updated_at) VALUES ('p1', 's1', 'Tea', 0)");
        raw.setUserVersion(3);
    }
    auto db = database();
    // This first read sets off the open and with it the upgrade steps from version 3 on.
    const auto row =
        runTask(db->read([&](SqlConnection& c) { return tables_.posProductEntries().findByKey(c, "p1"); }));
    ASSERT_TRUE(row);
    // The nullable columns stay empty for the old row, while the JSON columns get "[]" for lists
    // and "{}" for objects, so readers can parse them at once.
    EXPECT_EQ(row->localReferenceCode, std::nullopt);
    EXPECT_EQ(row->barcodeDetailsJson, "[]");
    EXPECT_EQ(row->inheritedSnapshotJson, "{}");
    EXPECT_EQ(row->overrideMapJson, "{}");
    EXPECT_EQ(row->packagingLevelsJson, "[]");
    EXPECT_EQ(row->expiryDate, std::nullopt);
    EXPECT_EQ(row->importantDatesJson, "[]");
    EXPECT_EQ(row->name, "Tea");
}

TEST_F(SaleCatalogueDatabaseTest, WatchOfProductsEmitsAtSubscriptionAndAfterProductWritesOnly) {
    auto db = database();
    TableChangeNotifier notifier(*db);
    std::vector<std::int64_t> emitted;
    const PosProductEntriesTable& products = tables_.posProductEntries();
    // The query and the callback hold references to the database, the table and the list. Those
    // are declared earlier and therefore outlive the watch.
    QueryWatch<std::int64_t> watch(
        notifier, {products.actualTableName()},
        [&]() -> QCoro::Task<std::int64_t> {
            co_return co_await db->read([&](SqlConnection& c) { return products.count(c); });
        },
        [&](const std::int64_t& count) { emitted.push_back(count); });
    auto waitFor = [&](std::size_t size) {
        // Runs the event loop while waiting, for at most five seconds, and reports false if the
        // emission did not come.
        return QTest::qWaitFor([&] { return emitted.size() >= size; }, 5000);
    };
    // Lets every announcement and re-run that is on its way arrive.
    auto drain = [&] {
        // Two rounds are needed: the first can deliver an announcement that starts a new query,
        // and the second waits for that query and delivers its result.
        runTask(db->read([](SqlConnection&) { return 0; }));
        QCoreApplication::processEvents();
        runTask(db->read([](SqlConnection&) { return 0; }));
        QCoreApplication::processEvents();
    };

    // The first count has to arrive before anything is written; otherwise it could already include
    // p1, and the 0 would be missing from the sequence.
    ASSERT_TRUE(waitFor(1));
    runTask(db->serializedWrite([&](SqlConnection& c) { products.insert(c, product("p1")); }));
    ASSERT_TRUE(waitFor(2));
    // A write to another table. The watch names only the product table, so no emission may follow.
    runTask(db->serializedWrite([&](SqlConnection& c) {
        tables_.posCategoryEntries().insert(
            c, PosCategoryEntriesCompanion{
                   .id = "c1", .name = "A", .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)});
    }));
    // The insert is undone by the exception, which must still reach the caller. Nothing was
    // committed, so the watch has to stay silent.
    EXPECT_THROW(runTask(db->serializedWrite([&](SqlConnection& c) {
                     products.insert(c, product("p2"));
                     throw std::runtime_error("rolled back");
                 })),
                 std::runtime_error);
    // Two inserts in one transaction must cause one emission with the final count, not a 2 and
    // then a 3.
    runTask(db->transaction([&](SqlConnection& c) {
        products.insert(c, product("p3"));
        products.insert(c, product("p4"));
    }));
    ASSERT_TRUE(waitFor(3));
    drain();
    // 0 at subscription, 1 after p1, and 3 after p3 and p4, with p2 rolled back. The exact list,
    // read after draining, also rules out a late or additional emission.
    EXPECT_EQ(emitted, (std::vector<std::int64_t>{0, 1, 3}));
}

}  // namespace
}  // namespace nelvo::db
