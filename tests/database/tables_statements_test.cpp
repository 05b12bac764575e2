/*
 * Checks the statements that the product, category, customer, cart and sale tables build and run
 * against a real SQLite file. Values go in through companions or whole rows and come back through
 * the tables' reads, while plain SQL is used to see or plant what is stored on disk. The tests
 * cover defaults, conversion of money and times, upserts, conditions, batches, reads by column
 * label and change tracking. The time zone is set once for the suite, before any time is built,
 * and the tables are then created anew in SetUp for each test.
 */
#include "database/core/sql_connection.h"
#include "database/schema/money_column.h"
#include "database/tables/pos_cart_entries.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_customer_entries.h"
#include "database/tables/pos_product_entries.h"
#include "database/tables/pos_sale_entries.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>

namespace nelvo::db {
namespace {

class TableStatementsTest : public test::TempDirTest {
protected:
    // A fixed zone makes the stored seconds predictable on any machine. tzset has to follow the
    // change of the variable, so that the C library takes up the new zone. The setting holds for
    // the whole process, not just for this suite.
    static void SetUpTestSuite() {
        qputenv("TZ", "Africa/Blantyre");  // UTC+2, no clock changes
        tzset();
    }
    void SetUp() override {
        TempDirTest::SetUp();
        db_.open(filePath("tables.sqlite"));
        for (const TableSchema* schema : {&products_.schema(), &categories_.schema(), &customers_.schema(),
                                          &carts_.schema(), &sales_.schema()}) {
            db_.exec(schema->createTableSql());
        }
    }
    // Builds a local time on 1 March 2025. The result is dereferenced unchecked, so the fields
    // must be valid.
    static DateTime at(int h, int m, int s, int ms = 0) {
        return *DateTime::fromFields(2025, 3, 1, h, m, s, ms);
    }
    // Reads a single value with plain SQL, without the conversions of the table classes, to show
    // what is really stored. T has to fit the stored kind, such as std::int64_t for times and
    // double for money.
    template <class T>
    std::optional<T> raw(const std::string& sql) {
        return db_.queryValue<T>(sql);
    }

    SqlConnection db_;
    PosProductEntriesTable products_;
    PosCategoryEntriesTable categories_;
    PosCustomerEntriesTable customers_;
    PosCartEntriesTable carts_;
    PosSaleEntriesTable sales_;
};

TEST_F(TableStatementsTest, ProductInsertedWithItsRequiredColumnsReadsBackTheDefaults) {
    products_.insert(db_, PosProductEntriesCompanion{
                              .id = "p1", .storeId = "s1", .name = "Tea", .updatedAt = at(9, 30, 0, 999)});
    const std::optional<PosProductEntry> row = products_.findByKey(db_, "p1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->taxProfileJson, "{}");
    // Columns holding a JSON list default to an empty list and those holding a map, below, to an
    // empty object, so that readers can parse them without a check for missing text.
    for (const std::string* list :
         {&row->tagsJson, &row->barcodesJson, &row->barcodeDetailsJson, &row->unitsJson, &row->variantsJson,
          &row->packagingLevelsJson, &row->modifierGroupsJson, &row->branchSettingsJson,
          &row->importantDatesJson}) {
        EXPECT_EQ(*list, "[]");
    }
    for (const std::string* map : {&row->mediaJson, &row->attributesJson, &row->inheritedSnapshotJson,
                                   &row->overrideMapJson, &row->localizedNameJson}) {
        EXPECT_EQ(*map, "{}");
    }
    EXPECT_EQ(row->sourceType, "store_native");
    EXPECT_EQ(row->quantityPrecision, 0);
    EXPECT_FALSE(row->trackInventory);
    EXPECT_FALSE(row->isCustomizable);
    EXPECT_TRUE(row->isSellable);
    EXPECT_TRUE(row->isActive);
    EXPECT_EQ(row->price, 0.0);
    EXPECT_EQ(row->cost, 0.0);
    EXPECT_EQ(row->stockOnHand, 0.0);
    EXPECT_EQ(row->stockThresholdLow, 0.0);
    EXPECT_EQ(row->syncStatus, "synced");
    // Nullable columns have no default. A missing compareAtPrice therefore stays distinct from a
    // price of 0.0.
    EXPECT_EQ(row->categoryId, std::nullopt);
    EXPECT_EQ(row->compareAtPrice, std::nullopt);
    EXPECT_EQ(row->stockThresholdHigh, std::nullopt);
    EXPECT_EQ(row->expiryDate, std::nullopt);
    EXPECT_EQ(row->lastSyncedAt, std::nullopt);
    // 09:30:00.999 is kept as the second 09:30:00 and read back as local time.
    EXPECT_EQ(row->updatedAt, at(9, 30, 0));
    // Times are stored as whole UTC seconds: 09:30 at UTC+2 is 07:30 UTC, which is 1740814200.
    EXPECT_EQ(raw<std::int64_t>("SELECT updated_at FROM pos_product_entries"), 1740814200);
}

TEST_F(TableStatementsTest, MoneyColumnsRoundTripInMinorUnitsAndNullStaysNull) {
    // Three cases in one row: 12345 minor units are stored as 123.45, an empty amount as NULL, and
    // a cost of 0.125 reads as 12.5 minor units, which rounds up to 13. 0.125 is exact in binary,
    // so this is a true half and not a rounding accident.
    products_.insert(
        db_, PosProductEntriesCompanion{.id = "p1",
                                        .storeId = "s1",
                                        .name = "Tea",
                                        .price = moneyColumnFromMinor(std::int64_t{12345}),
                                        .compareAtPrice = moneyColumnFromMinor(std::optional<std::int64_t>()),
                                        .cost = 0.125,
                                        .updatedAt = at(9, 0, 0)});
    const PosProductEntry row = *products_.findByKey(db_, "p1");
    EXPECT_EQ(raw<double>("SELECT price FROM pos_product_entries"), 123.45);
    EXPECT_EQ(moneyMinorFromColumn(row.price), 12345);
    EXPECT_EQ(moneyMinorFromColumn(row.cost), 13);
    // typeof tells NULL apart from a stored zero, which would be reported as a number.
    EXPECT_EQ(raw<std::string>("SELECT typeof(compare_at_price) FROM pos_product_entries"), "null");
    EXPECT_EQ(moneyMinorFromColumn(row.compareAtPrice), std::nullopt);
}

TEST_F(TableStatementsTest, BooleanColumnsRefuseAnythingButZeroAndOne) {
    products_.insert(
        db_, PosProductEntriesCompanion{
                 .id = "p1", .storeId = "s1", .name = "Tea", .isActive = false, .updatedAt = at(9, 0, 0)});
    EXPECT_EQ(raw<std::int64_t>("SELECT is_active FROM pos_product_entries"), 0);
    EXPECT_FALSE(products_.findByKey(db_, "p1")->isActive);
    // Plain SQL shows that the database itself refuses the 2, for updates as well as inserts. The
    // row is left as it was, and the next statement can still set it to 1.
    EXPECT_THROW(db_.execute("UPDATE pos_product_entries SET is_active = 2"), SqlError);
    db_.execute("UPDATE pos_product_entries SET is_active = 1");
    EXPECT_TRUE(products_.findByKey(db_, "p1")->isActive);
}

TEST_F(TableStatementsTest, UpsertUpdatesOnlyTheColumnsTheCompanionCarries) {
    categories_.insert(db_, PosCategoryEntriesCompanion{.id = "c1",
                                                        .storeId = "s1",
                                                        .name = "Drinks",
                                                        .slug = "drinks",
                                                        .sortOrder = 4,
                                                        .updatedAt = at(9, 0, 0)});
    // This companion leaves out storeId, slug and sortOrder. A field left out means keep what is
    // stored, so c1 must still have s1, drinks and 4 afterwards.
    categories_.upsert(
        db_, PosCategoryEntriesCompanion{.id = "c1", .name = "Cold drinks", .updatedAt = at(10, 0, 0)});
    // No c2 exists yet, so the same kind of call inserts. Fields left out then take the column's
    // default or NULL instead of an earlier value.
    categories_.upsert(db_,
                       PosCategoryEntriesCompanion{.id = "c2", .name = "Food", .updatedAt = at(10, 0, 0)});

    // The explicit order fixes which row is rows[0], since SQL promises no order without it.
    const std::vector<PosCategoryEntry> rows = categories_.select(db_, {}, {asc(&PosCategoryEntry::id)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Cold drinks");
    EXPECT_EQ(rows[0].updatedAt, at(10, 0, 0));
    EXPECT_EQ(rows[0].storeId, "s1");
    EXPECT_EQ(rows[0].slug, "drinks");
    EXPECT_EQ(rows[0].sortOrder, 4);
    EXPECT_EQ(rows[1].storeId, std::nullopt);
    EXPECT_EQ(rows[1].sortOrder, 0);
}

TEST_F(TableStatementsTest, WritesOfTheSameColumnsKeepTheirOwnKindAndCondition) {
    // The writes to c1 and c2 below carry the same three columns. Statement texts kept per set of
    // columns must therefore also differ by kind of write, or an insert could run as an upsert.
    const PosCategoryEntriesCompanion drinks{.id = "c1", .name = "Drinks", .updatedAt = at(9, 0, 0)};
    categories_.insert(db_, drinks);
    // The same columns again: an upsert must update, where a plain insert would fail on the key.
    categories_.upsert(
        db_, PosCategoryEntriesCompanion{.id = "c1", .name = "Cold drinks", .updatedAt = at(10, 0, 0)});
    // This must fail on the key even though an upsert with the same columns has just run.
    EXPECT_THROW(categories_.insert(db_, drinks), SqlError);
    categories_.insert(db_,
                       PosCategoryEntriesCompanion{.id = "c2", .name = "Food", .updatedAt = at(9, 0, 0)});

    const PosCategoryEntriesCompanion renamed{.name = "Renamed"};
    // Both updates set only the name but filter by different columns, so the condition has to be
    // part of what identifies a kept text. The first changes c2 and the second c1, each returning
    // the number of rows changed.
    EXPECT_EQ(categories_.update(db_, renamed, eq(&PosCategoryEntry::id, "c2")), 1);
    EXPECT_EQ(categories_.update(db_, renamed, eq(&PosCategoryEntry::name, "Cold drinks")), 1);
    // No row has the id c3. An update that matches nothing returns 0 and does not throw.
    EXPECT_EQ(categories_.update(db_, PosCategoryEntriesCompanion{.name = "Again"},
                                 eq(&PosCategoryEntry::id, "c3")),
              0);

    const std::vector<PosCategoryEntry> rows = categories_.select(db_, {}, {asc(&PosCategoryEntry::id)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Renamed");
    // The updates carried only a name, so each row keeps the time of its own last full write.
    EXPECT_EQ(rows[0].updatedAt, at(10, 0, 0));
    EXPECT_EQ(rows[1].name, "Renamed");
    EXPECT_EQ(rows[1].updatedAt, at(9, 0, 0));
}

TEST_F(TableStatementsTest, WritesOfManyColumnShapesEachStoreTheirOwnColumns) {
    // More shapes than a table keeps texts for: every write must still bind what it carries.
    for (int shape = 0; shape < 100; ++shape) {
        PosCategoryEntriesCompanion row{
            .id = "c" + std::to_string(shape), .name = "n", .updatedAt = at(9, 0, 0)};
        // The six low bits of shape each switch one optional column on, which gives 64 different
        // sets of columns. Shape 9, for example, has bits 1 and 8 and carries storeId and
        // sortOrder.
        if (shape & 1)
            row.storeId = "s" + std::to_string(shape);
        if (shape & 2)
            row.parentId = "p" + std::to_string(shape);
        if (shape & 4)
            row.slug = "g" + std::to_string(shape);
        if (shape & 8)
            row.sortOrder = std::int64_t{shape};
        if (shape & 16)
            row.localizedNameJson = "{}";
        if (shape & 32)
            row.syncStatus = "pending";
        // Shapes past 63 differ from earlier ones only by being upserts.
        if (shape < 64) {
            categories_.insert(db_, row);
        } else {
            // Shape 64 + n repeats the columns of shape n and writes to its row. Shape 65 updates
            // c1 with the name u65 and the store s65.
            row.id = "c" + std::to_string(shape - 64);
            row.name = "u" + std::to_string(shape);
            categories_.upsert(db_, row);
        }
    }
    for (int shape = 0; shape < 64; ++shape) {
        const PosCategoryEntry row = *categories_.findByKey(db_, "c" + std::to_string(shape));
        // The upserts stop at shape 99, so only rows 0 to 35 were written twice. Row 1 was last
        // written by shape 65 and holds s65, while row 40 has no second write, as 104 is past the
        // end, and keeps its name n and sortOrder 40.
        const int last = shape + 64 < 100 ? shape + 64 : shape;
        EXPECT_EQ(row.name, shape + 64 < 100 ? "u" + std::to_string(last) : "n") << shape;
        EXPECT_EQ(row.storeId,
                  (shape & 1) ? std::optional<std::string>("s" + std::to_string(last)) : std::nullopt)
            << shape;
        EXPECT_EQ(row.sortOrder, (shape & 8) ? last : 0) << shape;
    }
}

TEST_F(TableStatementsTest, StoringACartUnderAnExistingIdReplacesEveryColumn) {
    // Each field is named here, even those without a value. An explicit nullopt is carried into
    // the statement and stores NULL, whereas a field left out would keep its old value in an
    // upsert.
    auto cart = [&](std::optional<std::string> customer, std::optional<std::string> note, DateTime updated) {
        return PosCartEntriesCompanion{.id = "active-cart::x",
                                       .storeId = "s1",
                                       .branchId = "b1",
                                       .customerId = customer,
                                       .customerJson = customer ? "{\"id\":1}" : std::optional<std::string>(),
                                       .linesJson = "[]",
                                       .orderDiscountJson = std::nullopt,
                                       .feesJson = "[]",
                                       .note = note,
                                       .totalsJson = "{}",
                                       .updatedAt = updated};
    };
    carts_.upsert(db_, cart("cu1", "call me", at(10, 15, 42, 750)));
    // The second cart drops the customer and the note, which must clear what the first one stored
    // and not leave it behind.
    carts_.upsert(db_, cart(std::nullopt, std::nullopt, at(10, 16, 0)));
    const PosCartEntry row = *carts_.findByKey(db_, "active-cart::x");
    EXPECT_EQ(row.customerId, std::nullopt);
    EXPECT_EQ(row.customerJson, std::nullopt);
    EXPECT_EQ(row.note, std::nullopt);
    EXPECT_EQ(row.updatedAt, at(10, 16, 0));
    EXPECT_EQ(carts_.count(db_), 1);

    // A whole row written again replaces its nullable fields too.
    PosCartEntry full = row;
    // The note is first filled and then emptied, so the last write has something to clear. A row
    // type has no state for a field left out, so nullopt in it can only mean NULL.
    full.note = "again";
    carts_.upsert(db_, full);
    full.note = std::nullopt;
    carts_.upsert(db_, full);
    EXPECT_EQ(carts_.findByKey(db_, "active-cart::x")->note, std::nullopt);
}

TEST_F(TableStatementsTest, AnInvalidCompanionWritesNothing) {
    // A try block is used because the message is checked as well as the type. If the insert is
    // accepted, FAIL ends the test before the catch.
    try {
        customers_.insert(db_,
                          PosCustomerEntriesCompanion{.id = "cu1", .name = "Ada", .isActive = std::nullopt});
        FAIL() << "expected the insert to be refused";
    } catch (const InvalidDataException& error) {
        // All problems are gathered into one message instead of stopping at the first. A field
        // never given is reported as missing, while one set to nullopt against a required column
        // is reported as not nullable.
        EXPECT_EQ(std::string(error.what()),
                  "Invalid data for PosCustomerEntriesCompanion: storeId: missing, customerCode: missing, "
                  "isActive: not nullable, updatedAt: missing");
    }
    EXPECT_EQ(customers_.count(db_), 0);
}

TEST_F(TableStatementsTest, ABatchIsWrittenWholeOrNotAtAll) {
    auto customer = [&](const char* id, const char* store) {
        return PosCustomerEntriesCompanion{
            .id = id, .storeId = store, .customerCode = "C", .name = id, .updatedAt = at(9, 0, 0)};
    };
    customers_.insertAll(db_, {customer("a", "s1"), customer("b", "s1")});
    // Customer c is new and comes first, but a is already stored, so the batch fails on its second
    // row. The count of 2 shows that c was undone too, and a still belongs to s1.
    EXPECT_THROW(customers_.insertAll(db_, {customer("c", "s1"), customer("a", "s2")}), SqlError);
    EXPECT_EQ(customers_.count(db_), 2);
    EXPECT_EQ(customers_.findByKey(db_, "a")->storeId, "s1");

    // Upserting moves an id stored under another store.
    customers_.upsertAll(db_, {customer("a", "s2")});
    EXPECT_EQ(customers_.count(db_, eq(&PosCustomerEntry::storeId, "s2")), 1);
    const PosCustomerEntry moved = *customers_.findByKey(db_, "a");
    // The companion carried none of these columns, so they still hold the defaults from the first
    // insert.
    EXPECT_TRUE(moved.isActive);
    EXPECT_EQ(moved.payloadJson, "{}");
    EXPECT_EQ(moved.creditLimit, 0.0);
}

TEST_F(TableStatementsTest, ConditionsBindValuesInTheirStoredForm) {
    // The sales fall at 9:00, 10:00, 11:00 and 12:00, each half a second past the hour, and the
    // last one is stored under another store id. The fraction is dropped on writing, so sale-1 is
    // stored at exactly 10:00:00.
    for (int i = 0; i < 4; ++i) {
        sales_.upsert(db_, PosSaleEntriesCompanion{.localId = "sale-" + std::to_string(i),
                                                   .localSaleNumber = "SALE-" + std::to_string(i),
                                                   .storeId = i == 3 ? "" : "s1",
                                                   .saleJson = "{}",
                                                   .soldAt = at(9 + i, 0, 0, 500),
                                                   .createdAt = at(12, 0, 0)});
    }
    // The window includes its start and excludes its end. Bounds are turned into stored seconds
    // like the columns, so sale-1 meets the 10:00 bound and sale-2 at 11:00 is the last inside.
    // The newest comes first.
    const std::vector<PosSaleEntry> window =
        sales_.select(db_,
                      eq(&PosSaleEntry::storeId, "s1") && ge(&PosSaleEntry::soldAt, at(10, 0, 0)) &&
                          lt(&PosSaleEntry::soldAt, at(12, 0, 0)),
                      {desc(&PosSaleEntry::soldAt)});
    ASSERT_EQ(window.size(), 2u);
    EXPECT_EQ(window[0].localId, "sale-2");
    EXPECT_EQ(window[1].localId, "sale-1");
    // No sale was given a sync status, so all four match through the default of that column.
    EXPECT_EQ(sales_.count(
                  db_, isIn(&PosSaleEntry::syncStatus, std::vector<std::string>{"pending_sync", "failed"})),
              4);
    // An empty list matches no row. It neither fails as SQL nor drops the condition, which would
    // count all four.
    EXPECT_EQ(sales_.count(db_, isIn(&PosSaleEntry::localId, std::vector<std::string>{})), 0);
    // The sale of the other store fails the first half, but no sale has a branch, so the second
    // half brings it in.
    EXPECT_EQ(sales_.count(db_, eq(&PosSaleEntry::storeId, "s1") || isNull(&PosSaleEntry::branchId)), 4);
    EXPECT_EQ(sales_.deleteWhere(db_, eq(&PosSaleEntry::storeId, "")), 1);
}

TEST_F(TableStatementsTest, ASaleThatLeftPendingIsNeverRewritten) {
    // Only the status and the JSON vary, so each call aims at the same stored sale.
    auto sale = [&](std::string_view status, const char* json) {
        return PosSaleEntriesCompanion{.localId = "sale-1",
                                       .localSaleNumber = "SALE-1",
                                       .storeId = "s1",
                                       .grandTotal = 19.99,
                                       .syncStatus = std::string(status),
                                       .saleJson = json,
                                       .soldAt = at(9, 0, 0),
                                       .createdAt = at(9, 0, 1)};
    };
    // The result tells whether a row was written. What counts is the status already stored: the
    // first call inserts, the second may update because the row is still pending, and the next two
    // are refused because it is then synced.
    EXPECT_TRUE(sales_.upsert(db_, sale(kSaleSyncPending, R"({"syncStatus":"pending_sync"})")));
    EXPECT_TRUE(sales_.upsert(db_, sale(kSaleSyncSynced, R"({"syncStatus":"synced"})")));
    EXPECT_FALSE(sales_.upsert(db_, sale(kSaleSyncFailed, R"({"syncStatus":"failed"})")));
    EXPECT_FALSE(sales_.upsert(db_, sale(kSaleSyncPending, R"({"syncStatus":"pending_sync"})")));
    // The guard covers plain updates too: the id matches, yet 0 rows change.
    EXPECT_EQ(sales_.update(db_, PosSaleEntriesCompanion{.syncStatus = std::string(kSaleSyncPending)},
                            eq(&PosSaleEntry::localId, "sale-1")),
              0);
    const PosSaleEntry row = *sales_.findByKey(db_, "sale-1");
    EXPECT_EQ(row.syncStatus, "synced");
    EXPECT_EQ(row.saleJson, R"({"syncStatus":"synced"})");
    // 19.99 has no exact binary form, so reaching 1999 depends on rounding to the nearest minor
    // unit and not on cutting off.
    EXPECT_EQ(moneyMinorFromColumn(row.grandTotal), 1999);
}

TEST_F(TableStatementsTest, RowsOfATableExtendedByUpgradesReadInDeclarationOrder) {
    // An older product table, extended later: the added columns sit last on disk.
    db_.exec("DROP TABLE pos_product_entries");
    db_.exec(
        R"(CREATE TABLE "pos_product_entries" ("id" TEXT NOT NULL, "store_id" TEXT NOT NULL, "name" TEXT NOT NULL, )"
        R"("updated_at" INTEGER NOT NULL, PRIMARY KEY ("id")))");
    const TableSchema& schema = products_.schema();
    // The four columns created above are skipped, because SQLite refuses to add a column that
    // already exists. The rest are appended after updated_at, so their place on disk no longer
    // matches the declaration.
    for (const ColumnSchema& column : schema.columns()) {
        if (column.sqlName != "id" && column.sqlName != "store_id" && column.sqlName != "name" &&
            column.sqlName != "updated_at") {
            db_.exec(schema.addColumnSql(column.sqlName));
        }
    }
    db_.execute(
        "INSERT INTO pos_product_entries (id, store_id, name, updated_at, sku) VALUES ('p1', 's1', 'Tea', 0, "
        "'T-1')");
    // A read that took values by their place on disk would put them into the wrong fields here.
    // The columns not named in the insert come back with the defaults that addColumnSql gave them.
    const PosProductEntry row = *products_.findByKey(db_, "p1");
    EXPECT_EQ(row.name, "Tea");
    EXPECT_EQ(row.sku, "T-1");
    EXPECT_EQ(row.unitsJson, "[]");
    EXPECT_TRUE(row.isActive);
}

TEST_F(TableStatementsTest, ReadsFailWholeOnNullOrUnconvertibleValues) {
    // SQLite lets a text that is not a number stay as text in an integer column, so this row can
    // be stored but not converted. The whole select throws and returns no partial rows.
    db_.execute(
        "INSERT INTO pos_category_entries (id, name, updated_at, sort_order) VALUES ('c1', 'A', 0, 'x')");
    EXPECT_THROW(categories_.select(db_), TableReadException);

    db_.execute("UPDATE pos_category_entries SET sort_order = 2.7");
    std::string labels;
    for (const ColumnSchema& column : categories_.schema().columns()) {
        // Labels each column with the table prefix, giving a list such as c.id AS "c.id", c.name
        // AS "c.name". The separator is left out before the first one.
        labels += (labels.empty() ? "" : ", ") + ("c." + column.sqlName) + " AS \"c." + column.sqlName + "\"";
    }
    // The extra column labelled plain id stands for another table in a join. Reading with the
    // prefix c must take c.id and not this value.
    SqlStatement joined = db_.prepare("SELECT " + labels + ", 'other' AS id FROM pos_category_entries c");
    const std::vector<PosCategoryEntry> rows = categories_.readAll(joined, "c");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "c1");
    EXPECT_EQ(rows[0].sortOrder, 2);  // a stored real truncates toward zero

    SqlStatement partial =
        db_.prepare(R"(SELECT c.id AS "c.id", c.name AS "c.name" FROM pos_category_entries c)");
    // The stored row is readable by now, so the failure comes from the labels this query lacks,
    // among them the required updated_at.
    EXPECT_THROW(categories_.readAll(partial, "c"), TableReadException);
}

TEST_F(TableStatementsTest, EveryWriteNotesItsTableIncludingDeletesOfAllRows) {
    // Tracking is switched on only here, and the list is emptied once so that the checks below see
    // nothing but their own writes.
    db_.setChangeTracking(true);
    (void)db_.takeChangedTables();
    categories_.insert(db_, PosCategoryEntriesCompanion{.id = "c1", .name = "A", .updatedAt = at(9, 0, 0)});
    EXPECT_EQ(db_.takeChangedTables(), std::vector<std::string>{"pos_category_entries"});
    // An empty condition deletes all rows. SQLite can clear a table in one step for such a delete
    // without calling its update hook, so this case needs a check of its own.
    categories_.deleteWhere(db_, {});
    EXPECT_EQ(db_.takeChangedTables(), std::vector<std::string>{"pos_category_entries"});
    // Reading notes no table. The empty result also shows that the previous take cleared the list.
    categories_.select(db_);
    EXPECT_TRUE(db_.takeChangedTables().empty());
}

}  // namespace
}  // namespace nelvo::db
