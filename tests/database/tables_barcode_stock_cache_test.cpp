/*
 * These tests run six table classes against a real SQLite file and check what comes back after a
 * write. The fixture opens a connection and creates the six tables from their own schema objects,
 * so a test can insert a companion and read the row back by key. The first group leaves optional
 * fields out and checks the defaults. The later tests drive replaceScope on stock rows, first for
 * what it replaces and keeps, then for what remains when it throws.
 */
#include "database/core/sql_connection.h"
#include "database/tables/feature_cache_entries.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "database/tables/pos_barcode_generation_rule_entries.h"
#include "database/tables/pos_barcode_index_entries.h"
#include "database/tables/pos_barcode_label_template_entries.h"
#include "database/tables/print_profile_entries.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <tuple>

namespace nelvo::db {
namespace {

class BarcodeStockCacheTablesTest : public test::TempDirTest {
protected:
    // The base SetUp has to run first, because filePath is used right after it to place the
    // database file. Tables are created straight from createTableSql, with no migration steps, so
    // a table missing from this list would make the first insert into it fail.
    void SetUp() override {
        TempDirTest::SetUp();
        db_.open(filePath("tables.sqlite"));
        for (const TableSchema* schema : {&rules_.schema(), &templates_.schema(), &index_.schema(),
                                          &stocks_.schema(), &cache_.schema(), &profiles_.schema()}) {
            db_.exec(schema->createTableSql());
        }
    }
    // All times fall on one fixed day, so tests differ only in the clock part. The optional from
    // fromFields is dereferenced unchecked, so callers must pass a valid time.
    static DateTime at(int h, int m, int s) { return *DateTime::fromFields(2025, 3, 1, h, m, s); }

    // The table objects are used without being tied to this connection: every call receives db_ as
    // an argument.
    SqlConnection db_;
    PosBarcodeGenerationRuleEntriesTable rules_;
    PosBarcodeLabelTemplateEntriesTable templates_;
    PosBarcodeIndexEntriesTable index_;
    InventorySnapshotEntriesTable stocks_;
    FeatureCacheEntriesTable cache_;
    PrintProfileEntriesTable profiles_;
};

TEST_F(BarcodeStockCacheTablesTest, RuleWithOnlyItsRequiredColumnsReadsBackTheDefaults) {
    rules_.insert(db_, PosBarcodeGenerationRuleEntriesCompanion{.id = "r1",
                                                                .storeId = "s1",
                                                                .code = "SHELF",
                                                                .name = "Shelf codes",
                                                                .entityScope = "item",
                                                                .barcodeType = "EAN13",
                                                                .sourceType = "internal_generated",
                                                                .purpose = "sale",
                                                                .updatedAt = at(9, 0, 0)});
    // The result is dereferenced without a check, so the insert above must have stored this key.
    // None of the values compared below were set in the companion, which means they can only come
    // from defaults.
    const PosBarcodeGenerationRuleEntry row = *rules_.findByKey(db_, "r1");
    EXPECT_EQ(row.sequenceLength, 8);
    EXPECT_EQ(row.startValue, 1);
    EXPECT_EQ(row.step, 1);
    EXPECT_EQ(row.paddingCharacter, "0");
    EXPECT_TRUE(row.numericOnly);
    EXPECT_FALSE(row.includeCheckDigit);
    EXPECT_FALSE(row.isDefault);
    EXPECT_TRUE(row.isActive);
    EXPECT_EQ(row.metadataJson, "{}");
    EXPECT_EQ(row.syncStatus, "synced");
    // Absent texts stay NULL, never empty text.
    EXPECT_EQ(row.prefix, std::nullopt);
    EXPECT_EQ(row.suffix, std::nullopt);
    EXPECT_EQ(row.formatTemplate, std::nullopt);
    EXPECT_EQ(row.gs1CompanyPrefix, std::nullopt);
    EXPECT_EQ(row.archivedAt, std::nullopt);
    // This asks SQLite itself instead of the mapped row. A prefix stored as empty text would fail
    // IS NULL and the count would be 0, even if reading it back turned it into nullopt.
    EXPECT_EQ(db_.queryValue<std::int64_t>("SELECT count(*) FROM pos_barcode_generation_rule_entries "
                                           "WHERE prefix IS NULL AND gs1_company_prefix IS NULL"),
              1);
}

TEST_F(BarcodeStockCacheTablesTest, LabelTemplateKeepsItsGridAndDefaults) {
    templates_.insert(db_, PosBarcodeLabelTemplateEntriesCompanion{.id = "t1",
                                                                   .storeId = "s1",
                                                                   .code = "A4-3x8",
                                                                   .name = "Shelf A4",
                                                                   .paperWidthMm = 70.0,
                                                                   .columns = 3,
                                                                   .rows = 8,
                                                                   .updatedAt = at(9, 0, 0)});
    const PosBarcodeLabelTemplateEntry row = *templates_.findByKey(db_, "t1");
    EXPECT_EQ(row.columns, 3);
    EXPECT_EQ(row.rows, 8);
    EXPECT_EQ(row.paperWidthMm, 70.0);
    EXPECT_EQ(row.paperHeightMm, std::nullopt);
    EXPECT_EQ(row.dpi, std::nullopt);
    EXPECT_EQ(row.renderer, "pdf");
    EXPECT_EQ(row.settingsJson, "{}");
    EXPECT_EQ(row.metadataJson, "{}");
    EXPECT_FALSE(row.isDefault);
    EXPECT_TRUE(row.isActive);
    // Reading the grid through SQL shows that both numbers sit in columns with these exact names:
    // 3 * 8 = 24. The names are quoted because ROWS is also an SQL keyword.
    EXPECT_EQ(
        db_.queryValue<std::int64_t>("SELECT \"columns\" * \"rows\" FROM pos_barcode_label_template_entries"),
        24);
}

TEST_F(BarcodeStockCacheTablesTest, BarcodeIndexRowDefaultsToAnActiveNonPrimaryItemBarcode) {
    // The id joins its four arguments with colons behind the word fallback. The same product and
    // barcode under another context must give another id, otherwise the two index rows would
    // collide on the key.
    const std::string id = barcodeIndexFallbackId("p1", "item", "item", "4006381333931");
    EXPECT_EQ(id, "fallback:p1:item:item:4006381333931");
    EXPECT_NE(barcodeIndexFallbackId("p1", "variant", "red", "4006381333931"), id);
    // No contextType is given here, so the "item" read back is the default and not an echo of the
    // id. The barcode keeps its spaces and tab while the normalized form is supplied separately,
    // which shows that insert stores both texts as they are.
    index_.insert(db_, PosBarcodeIndexEntriesCompanion{.id = id,
                                                       .storeId = "s1",
                                                       .productId = "p1",
                                                       .barcode = " 4006381 333931\t",
                                                       .normalizedBarcode = "4006381333931",
                                                       .updatedAt = at(9, 0, 0)});
    const PosBarcodeIndexEntry row = *index_.findByKey(db_, id);
    EXPECT_EQ(row.contextType, "item");
    EXPECT_FALSE(row.isPrimary);
    EXPECT_TRUE(row.isActive);
    EXPECT_EQ(row.barcode, " 4006381 333931\t");
    EXPECT_EQ(row.barcodeType, std::nullopt);
    EXPECT_EQ(row.archivedAt, std::nullopt);
}

TEST_F(BarcodeStockCacheTablesTest, WritingTheCacheTwiceUnderOneKeyLeavesOneRowWithTheSecondWrite) {
    cache_.upsert(db_, FeatureCacheEntriesCompanion{.key = "tenant_intelligence_snapshot",
                                                    .payloadJson = R"({"settings":{}})",
                                                    .updatedAt = at(9, 0, 0)});
    // Same key, new payload and a time five minutes later. One row must remain, and both fields
    // must carry the second write, so neither an ignored conflict nor a partly updated row passes.
    cache_.upsert(db_, FeatureCacheEntriesCompanion{
                           .key = "tenant_intelligence_snapshot",
                           .payloadJson = R"({"settings":{"store_config":{"currency_code":"MWK"}}})",
                           .updatedAt = at(9, 5, 0)});
    EXPECT_EQ(cache_.count(db_), 1);
    const FeatureCacheEntry row = *cache_.findByKey(db_, "tenant_intelligence_snapshot");
    EXPECT_EQ(row.payloadJson, R"({"settings":{"store_config":{"currency_code":"MWK"}}})");
    EXPECT_EQ(row.updatedAt, at(9, 5, 0));

    cache_.insert(db_, FeatureCacheEntriesCompanion{.key = "other", .updatedAt = at(9, 0, 0)});
    EXPECT_EQ(cache_.findByKey(db_, "other")->payloadJson, "{}");
}

TEST_F(BarcodeStockCacheTablesTest, PrintProfileRoundTripsAndTakesItsDefaults) {
    // This is a complete row object, not a companion with absent fields, so the comparison after
    // reading covers every field at once.
    const PrintProfileEntry profile{.id = "pp1",
                                    .name = "Receipt 80 mm",
                                    .type = "receipt",
                                    .localeCode = "ny",
                                    .optionsJson = R"({"width_mm":80})"};
    profiles_.insert(db_, profile);
    EXPECT_EQ(profiles_.findByKey(db_, "pp1"), profile);

    // Plain SQL goes around the C++ insert code. The two values checked below therefore have to
    // come from the DEFAULT clauses of the table itself.
    db_.execute("INSERT INTO print_profile_entries (id, name, type) VALUES ('pp2', 'Label', 'label')");
    const PrintProfileEntry defaults = *profiles_.findByKey(db_, "pp2");
    EXPECT_EQ(defaults.localeCode, "en");
    EXPECT_EQ(defaults.optionsJson, "{}");
}

TEST_F(BarcodeStockCacheTablesTest, StockRowWithoutStatusOrQuantitiesIsHealthyAtZero) {
    stocks_.insert(db_, InventorySnapshotEntriesCompanion{.id = "42",
                                                          .storeId = "s1",
                                                          .branchId = "",
                                                          .storeProductId = "p1",
                                                          .productName = "Tea",
                                                          .updatedAt = at(9, 0, 0)});
    const InventorySnapshotEntry row = *stocks_.findByKey(db_, "42");
    EXPECT_EQ(row.status, "healthy");
    // Tying the four quantities compares them in one step. Exact comparison of doubles works here
    // because zero has an exact representation.
    EXPECT_EQ(std::tie(row.onHandQuantity, row.availableQuantity, row.reorderLevel, row.minimumLevel),
              std::make_tuple(0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(row.payloadJson, "{}");
    EXPECT_EQ(row.syncStatus, "synced");
    EXPECT_EQ(row.sku, std::nullopt);
}

// Builds a stock row whose product id and name follow from its id: "a" gives "p-a" and "Product
// a". The default quantity of 1 marks an original row, so a refreshed one can be told apart by
// passing another number, such as 5 or 7.
InventorySnapshotEntriesCompanion stock(const std::string& id, const std::string& store,
                                        const std::string& branch, double available = 1) {
    return {.id = id,
            .storeId = store,
            .branchId = branch,
            .storeProductId = "p-" + id,
            .productName = "Product " + id,
            .availableQuantity = available,
            .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)};
}

// A full refresh of one store and branch replaces that scope only: stock rows of the other
// branches and stores are not part of what was fetched and must survive it.
TEST_F(BarcodeStockCacheTablesTest, RefreshReplacesOnlyTheFetchedStoreAndBranch) {
    using Stored = std::tuple<std::string, std::string, std::string, double>;  // id, store, branch, available
    struct Case {
        const char* name;
        InventoryStockScope scope;
        std::vector<InventorySnapshotEntriesCompanion> rows;
        std::vector<Stored> expected;
    };
    // Every case starts from a and b in s1/b1, c in s1/b2 and d in s2/b1. In the first one b
    // vanishes because it was not fetched, a changes from 1 to 5, e is new, and c and d stay. In
    // the last one c is stored under b2, outside the deleted scope, yet comes back for b1;
    // clearing the scope alone would leave its old row to collide on the id.
    const std::vector<Case> cases = {
        {"one branch",
         {"s1", "b1"},
         {stock("a", "s1", "b1", 5), stock("e", "s1", "b1")},
         {{"a", "s1", "b1", 5}, {"c", "s1", "b2", 1}, {"d", "s2", "b1", 1}, {"e", "s1", "b1", 1}}},
        {"whole store",
         {"s1", std::nullopt},
         {stock("a", "s1", "b1", 5)},
         {{"a", "s1", "b1", 5}, {"d", "s2", "b1", 1}}},
        {"empty branch means the whole store", {"s1", ""}, {}, {{"d", "s2", "b1", 1}}},
        {"nothing fetched empties the scope", {"s1", "b1"}, {}, {{"c", "s1", "b2", 1}, {"d", "s2", "b1", 1}}},
        {"a row that moved into the scope replaces its old place",
         {"s1", "b1"},
         {stock("c", "s1", "b1", 7)},
         {{"c", "s1", "b1", 7}, {"d", "s2", "b1", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the leftovers of the previous case must go before the
        // four starting rows are inserted again under the same ids.
        db_.exec("DELETE FROM inventory_snapshot_entries");
        stocks_.insertAll(db_, {stock("a", "s1", "b1"), stock("b", "s1", "b1"), stock("c", "s1", "b2"),
                                stock("d", "s2", "b1")});
        stocks_.replaceScope(db_, c.scope, c.rows);
        std::vector<Stored> stored;
        // Sorting by id gives the vector a fixed order. The expected lists have to be written in
        // id order too, since the comparison is by position.
        for (const InventorySnapshotEntry& row :
             stocks_.select(db_, {}, {asc(&InventorySnapshotEntry::id)})) {
            stored.emplace_back(row.id, row.storeId, row.branchId, row.availableQuantity);
        }
        EXPECT_EQ(stored, c.expected);
    }
}

TEST_F(BarcodeStockCacheTablesTest, FailedRefreshKeepsThePreviousRows) {
    stocks_.insertAll(db_, {stock("a", "s1", "b1"), stock("b", "s1", "b1")});
    // Ids repeated within one fetch fail on the key, after the delete ran: it must be undone.
    EXPECT_THROW(stocks_.replaceScope(db_, {"s1", "b1"}, {stock("e", "s1", "b1"), stock("e", "s1", "b1")}),
                 SqlError);
    // The second failure is of another kind: a null in a required column is reported as
    // InvalidDataException, not as an SqlError from the database.
    InventorySnapshotEntriesCompanion invalid = stock("f", "s1", "b1");
    invalid.productName = std::nullopt;
    EXPECT_THROW(stocks_.replaceScope(db_, {"s1", "b1"}, {invalid}), InvalidDataException);
    // Two rows in total, and two among a and b, together mean that exactly the original rows are
    // left and neither e nor f slipped in.
    EXPECT_EQ(stocks_.count(db_), 2);
    EXPECT_EQ(stocks_.count(db_, isIn(&InventorySnapshotEntry::id, std::vector<std::string>{"a", "b"})), 2);
}

}  // namespace
}  // namespace nelvo::db
