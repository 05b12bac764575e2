#include "database/core/app_database.h"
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
#include <QTest>

namespace nelvo::db {
namespace {

using test::runTask;

constexpr char kKey[] = "6a0e0f2b9c33d1e4a5b6c7d8e9f0a1b2c3d4e5f60718293a4b5c6d7e8f901234";

std::vector<std::string> columnsOf(SqlConnection& connection, const std::string& table) {
    std::vector<std::string> names;
    SqlStatement statement = connection.prepare("SELECT name FROM pragma_table_info(?)");
    statement.bind(1, table);
    while (statement.step()) {
        names.push_back(statement.columnText(0));
    }
    return names;
}

// The sale and catalogue tables in a real database file, created or upgraded by the database core.
class SaleCatalogueDatabaseTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        encryption_ = std::make_shared<LocalDatabaseEncryption>(
            "nelvo_pos_db", std::make_shared<test::MemoryKeyStore>(std::string(kKey)),
            [this] { return path(); });
        AppDatabaseBase::registerTables(registry_);
    }
    std::unique_ptr<AppDatabase> database() {
        AppDatabaseOptions options;
        options.encryption = encryption_;
        options.registry = &registry_;
        return std::make_unique<AppDatabase>(std::move(options));
    }
    SqlConnection openRaw() {
        SqlConnection connection(filePath("nelvo_pos_db.sqlite"));
        LocalDatabaseEncryption::applyLocalDatabaseKey(connection, kKey);
        return connection;
    }
    static PosProductEntriesCompanion product(const std::string& id) {
        return {.id = id, .storeId = "s1", .name = id, .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)};
    }

    std::shared_ptr<LocalDatabaseEncryption> encryption_;
    TableRegistry registry_;
    AppDatabaseBase tables_;
};

TEST_F(SaleCatalogueDatabaseTest, NewFileHoldsEveryTableAsDeclared) {
    auto db = database();
    runTask(db->open());
    SqlConnection raw = openRaw();
    for (const TableSchema* schema : AppDatabaseBase::allSchemaEntities()) {
        // SQLite keeps the statement's text, without "IF NOT EXISTS" and the closing semicolon.
        std::string expected = schema->createTableSql();
        expected.replace(0, std::string("CREATE TABLE IF NOT EXISTS ").size(), "CREATE TABLE ");
        expected.pop_back();
        EXPECT_EQ(
            raw.queryValue<std::string>("SELECT sql FROM sqlite_master WHERE name = ?", schema->sqlName()),
            expected);
    }
}

TEST_F(SaleCatalogueDatabaseTest, Version1FileGainsTheTablesWithTheirCurrentColumns) {
    {
        SqlConnection raw = openRaw();
        raw.exec(schemaOf<SyncFailureEntry>().createTableSql());
        raw.exec(schemaOf<SyncCursorEntry>().createTableSql());
        raw.setUserVersion(1);
    }
    auto db = database();
    runTask(
        db->serializedWrite([&](SqlConnection& c) { tables_.posProductEntries().insert(c, product("p1")); }));
    const auto row =
        runTask(db->read([&](SqlConnection& c) { return tables_.posProductEntries().findByKey(c, "p1"); }));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->importantDatesJson, "[]");
    SqlConnection raw = openRaw();
    EXPECT_EQ(columnsOf(raw, "pos_product_entries").size(), 48u);
}

TEST_F(SaleCatalogueDatabaseTest, OlderProductTableGainsItsLaterColumnsWithTheirDefaults) {
    {
        // A version 3 file: the product table before the columns of steps 4, 8 and 13.
        SqlConnection raw = openRaw();
        for (const TableEntry* table : registry_.tablesInCreationOrder()) {
            raw.exec(table->createStatement);
        }
        for (const char* column : {"local_reference_code", "barcode_details_json", "inventory_unit_code",
                                   "inherited_snapshot_json", "override_map_json", "packaging_levels_json",
                                   "expiry_date", "important_dates_json"}) {
            raw.exec(std::string("ALTER TABLE pos_product_entries DROP COLUMN ") + column);
        }
        raw.execute(
            "INSERT INTO pos_product_entries (id, store_id, name, updated_at) VALUES ('p1', 's1', 'Tea', 0)");
        raw.setUserVersion(3);
    }
    auto db = database();
    const auto row =
        runTask(db->read([&](SqlConnection& c) { return tables_.posProductEntries().findByKey(c, "p1"); }));
    ASSERT_TRUE(row);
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
    QueryWatch<std::int64_t> watch(
        notifier, {products.actualTableName()},
        [&]() -> QCoro::Task<std::int64_t> {
            co_return co_await db->read([&](SqlConnection& c) { return products.count(c); });
        },
        [&](const std::int64_t& count) { emitted.push_back(count); });
    auto waitFor = [&](std::size_t size) {
        return QTest::qWaitFor([&] { return emitted.size() >= size; }, 5000);
    };
    // Lets every announcement and re-run that is on its way arrive.
    auto drain = [&] {
        runTask(db->read([](SqlConnection&) { return 0; }));
        QCoreApplication::processEvents();
        runTask(db->read([](SqlConnection&) { return 0; }));
        QCoreApplication::processEvents();
    };

    ASSERT_TRUE(waitFor(1));
    runTask(db->serializedWrite([&](SqlConnection& c) { products.insert(c, product("p1")); }));
    ASSERT_TRUE(waitFor(2));
    runTask(db->serializedWrite([&](SqlConnection& c) {
        tables_.posCategoryEntries().insert(
            c, PosCategoryEntriesCompanion{
                   .id = "c1", .name = "A", .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)});
    }));
    EXPECT_THROW(runTask(db->serializedWrite([&](SqlConnection& c) {
                     products.insert(c, product("p2"));
                     throw std::runtime_error("rolled back");
                 })),
                 std::runtime_error);
    runTask(db->transaction([&](SqlConnection& c) {
        products.insert(c, product("p3"));
        products.insert(c, product("p4"));
    }));
    ASSERT_TRUE(waitFor(3));
    drain();
    EXPECT_EQ(emitted, (std::vector<std::int64_t>{0, 1, 3}));
}

}  // namespace
}  // namespace nelvo::db
