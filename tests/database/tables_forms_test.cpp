#include "database/schema/money_column.h"
#include "database/tables/pos_cart_entries.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_product_entries.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace nelvo::db {
namespace {

class TableFormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("TZ", "Africa/Blantyre");  // UTC+2, no clock changes
        tzset();
    }
    static DateTime at(int h, int m, int s, int ms = 0) {
        return *DateTime::fromFields(2025, 3, 1, h, m, s, ms);
    }
};

TEST_F(TableFormsTest, InsertValidationNamesEveryFailingFieldInColumnOrder) {
    const PosCategoryEntriesTable table;
    struct Case {
        const char* name;
        PosCategoryEntriesCompanion companion;
        bool isInserting;
        std::string failures;
    };
    const Case cases[] = {
        {"two required absent", {.id = "c1", .sortOrder = 3}, true, "name: missing, updatedAt: missing"},
        {"nothing given", {}, true, "id: missing, name: missing, updatedAt: missing"},
        {"present null in NOT NULL with default",
         {.id = "c1", .name = "Drinks", .localizedNameJson = std::nullopt, .updatedAt = at(9, 0, 0)},
         true,
         "localizedNameJson: not nullable"},
        {"present null in nullable",
         {.id = "c1", .storeId = std::nullopt, .name = "D", .updatedAt = at(9, 0, 0)},
         true,
         ""},
        {"update form leaves required absent", {.sortOrder = 2}, false, ""},
        {"update form still refuses a present null", {.name = std::nullopt}, false, "name: not nullable"},
    };
    for (const Case& c : cases) {
        const VerificationResult result = table.validateIntegrity(c.companion, c.isInserting);
        EXPECT_EQ(result.describe(), c.failures) << c.name;
        EXPECT_EQ(result.isValid(), c.failures.empty()) << c.name;
    }
}

TEST_F(TableFormsTest, CompanionColumnsHoldOnlyPresentFieldsAndNullsBindAsSqlNull) {
    const PosCartEntriesCompanion companion{.id = "cart-1",
                                            .customerId = std::nullopt,
                                            .note = std::optional<std::string>("hi"),
                                            .updatedAt = at(10, 15, 42, 750)};
    const ColumnValues columns = toColumns(companion);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0], (std::pair<std::string, SqlValue>{"id", std::string("cart-1")}));
    EXPECT_EQ(columns[1], (std::pair<std::string, SqlValue>{"customer_id", nullptr}));
    EXPECT_EQ(columns[2], (std::pair<std::string, SqlValue>{"note", std::string("hi")}));
    // 10:15:42.750 local (UTC+2) is 08:15:42 UTC: the whole second only.
    EXPECT_EQ(columns[3].second, SqlValue(std::int64_t{1740816942}));

    EXPECT_EQ(
        toText(companion),
        "PosCartEntriesCompanion(id: Value(cart-1), storeId: absent, branchId: absent, "
        "customerId: Value(null), customerJson: absent, linesJson: absent, orderDiscountJson: absent, "
        "feesJson: absent, note: Value(hi), totalsJson: absent, updatedAt: Value(2025-03-01 10:15:42.750), "
        "rowid: absent)");
}

TEST_F(TableFormsTest, RowJsonHoldsEveryKeyAndColumnsLeaveOutMissingValues) {
    PosCategoryEntry row{.id = "c1",
                         .storeId = std::nullopt,
                         .parentId = "p",
                         .name = "Drinks",
                         .localizedNameJson = "{}",
                         .slug = std::nullopt,
                         .sortOrder = 2,
                         .updatedAt = at(9, 30, 0),
                         .syncStatus = "synced"};
    const Json json = toJson(row);
    EXPECT_EQ(
        json.dump(),
        R"({"id":"c1","storeId":null,"parentId":"p","name":"Drinks","localizedNameJson":"{}","slug":null,)"
        R"("sortOrder":2,"updatedAt":1740814200000,"syncStatus":"synced"})");
    std::vector<std::string> names;
    for (const auto& [name, value] : toColumns(row)) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"id", "parent_id", "name", "localized_name_json", "sort_order",
                                               "updated_at", "sync_status"}));
    EXPECT_EQ(toText(row),
              "PosCategoryEntry(id: c1, storeId: null, parentId: p, name: Drinks, localizedNameJson: {}, "
              "slug: null, sortOrder: 2, updatedAt: 2025-03-01 09:30:00.000, syncStatus: synced)");

    PosCategoryEntry same = row;
    EXPECT_EQ(same, row);
    EXPECT_EQ(hashValue(same), hashValue(row));
    same.updatedAt = same.updatedAt.toUtc();  // the same instant, read as UTC
    EXPECT_NE(same, row);
}

TEST_F(TableFormsTest, ProductRowFormsShowBooleansRealsAndDateTimes) {
    PosProductEntry row;
    row.id = "p1";
    row.storeId = "s1";
    row.name = "Tea";
    row.isSellable = true;
    row.price = 12.34;
    row.updatedAt = DateTime::fromMillisecondsSinceEpoch(-500);
    const Json json = toJson(row);
    EXPECT_EQ(json.size(), 53u);
    EXPECT_EQ(json["isSellable"], true);
    EXPECT_EQ(json["trackInventory"], false);
    EXPECT_EQ(json["price"], 12.34);
    EXPECT_TRUE(json["compareAtPrice"].is_null());
    EXPECT_TRUE(json["expiryDate"].is_null());
    EXPECT_EQ(json["updatedAt"], -500);
    const std::string text = toText(row);
    EXPECT_NE(text.find("isSellable: true, isActive: false, price: 12.34, compareAtPrice: null, cost: 0.0"),
              std::string::npos)
        << text;
}

TEST_F(TableFormsTest, DateTimesStoreWholeSecondsMovingTowardTheEpoch) {
    struct Case {
        std::int64_t millis;
        std::int64_t stored;
    };
    const Case cases[] = {{1740814200999, 1740814200}, {-500, 0}, {-1500, -1}, {-1000, -1}, {0, 0}};
    for (const Case& c : cases) {
        const DateTime value = DateTime::fromMillisecondsSinceEpoch(c.millis, true);
        EXPECT_EQ(dateTimeToStoredSeconds(value), c.stored) << c.millis;
    }
    const DateTime read = dateTimeFromStoredSeconds(1740814200);
    EXPECT_FALSE(read.isUtc());
    EXPECT_EQ(read.hour(), 9);
    EXPECT_EQ(read.millisecond(), 0);
    for (const std::int64_t damaged : {std::numeric_limits<std::int64_t>::max(),
                                       std::int64_t{9'300'000'000'000}, -std::int64_t{9'300'000'000'000}}) {
        EXPECT_THROW(ColumnStorage<DateTime>::fromSql(SqlValue(damaged)), std::invalid_argument) << damaged;
    }
}

TEST_F(TableFormsTest, StoredValuesConvertByTheColumnKind) {
    EXPECT_EQ(ColumnStorage<std::int64_t>::fromSql(SqlValue(-2.9)), -2);
    EXPECT_EQ(ColumnStorage<std::int64_t>::fromSql(SqlValue(std::string("42"))), 42);
    EXPECT_THROW(ColumnStorage<std::int64_t>::fromSql(SqlValue(std::string("4x"))), std::invalid_argument);
    EXPECT_DOUBLE_EQ(ColumnStorage<double>::fromSql(SqlValue(std::int64_t{3})), 3.0);
    EXPECT_FALSE(ColumnStorage<bool>::fromSql(SqlValue(std::int64_t{0})));
    EXPECT_TRUE(ColumnStorage<bool>::fromSql(SqlValue(std::int64_t{7})));
    EXPECT_EQ(ColumnStorage<std::string>::fromSql(SqlValue(std::int64_t{5})), "5");
}

TEST_F(TableFormsTest, MapReadsLabelsWithAndWithoutPrefixAndRefusesNullInNotNull) {
    const PosCartEntriesTable table;
    ResultRowData data = {{"c.id", std::string("cart-1")},
                          {"c.lines_json", std::string("[]")},
                          {"c.fees_json", std::string("[]")},
                          {"c.totals_json", std::string("{}")},
                          {"c.updated_at", std::int64_t{1740816942}},
                          {"id", std::string("other")}};
    const PosCartEntry prefixed = table.map(data, "c");
    EXPECT_EQ(prefixed.id, "cart-1");
    EXPECT_EQ(prefixed.note, std::nullopt);
    EXPECT_EQ(prefixed.updatedAt.second(), 42);
    EXPECT_THROW(table.map(data), TableReadException);  // no unprefixed updated_at
    data["c.updated_at"] = nullptr;
    EXPECT_THROW(table.map(data, "c"), TableReadException);
}

TEST_F(TableFormsTest, MoneyColumnsHoldMajorUnitsAndReadBackRoundedHalfAwayFromZero) {
    EXPECT_DOUBLE_EQ(moneyColumnFromMinor(std::int64_t{12345}), 123.45);
    EXPECT_DOUBLE_EQ(moneyColumnFromMinor(std::int64_t{1999}), 19.99);
    EXPECT_EQ(moneyMinorFromColumn(123.45), 12345);
    EXPECT_EQ(moneyMinorFromColumn(0.125), 13);
    EXPECT_EQ(moneyMinorFromColumn(-0.125), -13);
    EXPECT_EQ(moneyMinorFromColumn(19.99), 1999);
    EXPECT_EQ(moneyMinorFromColumn(std::optional<double>()), std::nullopt);
    EXPECT_EQ(moneyColumnFromMinor(std::optional<std::int64_t>()), std::nullopt);
}

}  // namespace
}  // namespace nelvo::db
