/*
 * Checks that saving a product is carried into the stock rows already stored for it. Each test
 * seeds rows in a fresh database, runs syncInventorySnapshotWithProduct() with a product built by
 * savedSugar(), and reads the table back. A row holds its figures twice, in columns and in its
 * JSON payload, so the main test compares both. Seeding has to come before the sync, which
 * rewrites existing rows and adds none.
 */
#include "core/json/json_decode_error.h"
#include "inventory_rows_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

PosVariant variant(std::string id, std::string name, double stock) {
    PosVariant v;
    v.id = std::move(id);
    v.name = std::move(name);
    v.stockOnHand = stock;
    return v;
}

// Sugar as saved: 40 on hand at a cost of 2.50, two sizes.
PosProduct savedSugar() {
    PosProduct p;
    p.id = "prod-1";
    p.storeId = "s-1";
    p.name = "Brown Sugar";
    p.sku = "SUG-1";
    p.primaryBarcode = "6001";
    p.costMinor = 250;
    p.stockOnHand = 40;
    p.category = PosCategory{.id = "c-1", .name = "Baking"};
    // The spaces around Large matter: a row naming "  LARGE" has to match it whatever the case and
    // outer spaces, while the payload has to keep the name exactly as saved.
    p.variants = {variant("v-small", "Small", 7), variant("v-large", " Large ", 3.5)};
    return p;
}

class InventoryProductSyncTest : public test::InventoryRowsTest {
protected:
    // Reads the whole table again on each call, so it shows the state after the latest write. An
    // unknown id makes at() throw, which fails the test.
    Json payloadOf(const std::string& id) { return Json::parse(rows().at(id).payloadJson); }
};

TEST_F(InventoryProductSyncTest, EveryRowOfTheProductTakesTheStockOfItsVariantOrOfTheProduct) {
    // Each row starts with 10 on hand, the name Sugar and the sync status pending, so a row the
    // sync passed over would show. The row other-branch also sits in another store: rows are
    // matched by product id, not by the product's store.
    seed({{.id = "level", .productId = "prod-1", .reserved = 5},
          {.id = "by-id", .productId = "prod-1", .variantId = " v-small "},
          {.id = "by-name", .productId = "prod-1", .variantName = "  LARGE"},
          // A variant id the product no longer has: the product's stock, the name is not tried.
          {.id = "gone", .productId = "prod-1", .variantId = "v-old", .variantName = "Small"},
          {.id = "other-branch", .productId = "prod-1", .branchId = "br-2", .storeId = "s-2"},
          {.id = "other-product", .productId = "prod-2"}});

    runTask(local->syncInventorySnapshotWithProduct(savedSugar()));

    struct Expected {
        const char* id;
        double onHand, available, value;
        const char* status;
    };
    // Value is on hand times the cost of 2.50, reserved stock included: level has 40 on hand, 40 -
    // 5 = 35 available and a value of 100. The 3.5 of by-name is under the reorder level of 4 but
    // over the minimum of 2, hence low.
    const Expected expected[] = {{"level", 40, 35, 100, "healthy"},
                                 {"by-id", 7, 7, 17.5, "healthy"},
                                 {"by-name", 3.5, 3.5, 8.75, "low"},
                                 {"gone", 40, 40, 100, "healthy"},
                                 {"other-branch", 40, 40, 100, "healthy"}};
    const auto after = rows();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const db::InventorySnapshotEntry& row = after.at(e.id);
        const Json payload = Json::parse(row.payloadJson);
        EXPECT_DOUBLE_EQ(payload["on_hand_quantity"].get<double>(), e.onHand);
        EXPECT_DOUBLE_EQ(payload["available_quantity"].get<double>(), e.available);
        EXPECT_DOUBLE_EQ(payload["inventory_value"].get<double>(), e.value);
        EXPECT_DOUBLE_EQ(row.onHandQuantity, e.onHand);
        EXPECT_DOUBLE_EQ(row.availableQuantity, e.available);
        // Compared as a whole object, so a leftover key fails as well as a wrong value.
        EXPECT_EQ(payload["product"], (Json{{"name", "Brown Sugar"},
                                            {"sku", "SUG-1"},
                                            {"barcode", "6001"},
                                            {"category_name", "Baking"}}));
        EXPECT_EQ(row.productName, "Brown Sugar");
        EXPECT_EQ(row.sku, "SUG-1");
        EXPECT_EQ(row.barcode, "6001");
        EXPECT_EQ(row.categoryName, "Baking");
        // Levels are the service's: a save leaves them alone.
        EXPECT_DOUBLE_EQ(row.reorderLevel, 4);
        // seed() writes the levels into the payload alone, so finding them in the columns means
        // the sync carried them over.
        EXPECT_DOUBLE_EQ(row.minimumLevel, 2);
        EXPECT_EQ(row.status, e.status);
        EXPECT_EQ(payload["status"], e.status);
        EXPECT_EQ(row.syncStatus, "synced");
        // The clock is fixed and the rows were seeded with time 0, so an exact match is possible
        // and proves the sync stamped the row.
        EXPECT_EQ(row.updatedAt, DateTime::now(clock));
    }
    EXPECT_EQ(payloadOf("by-id")["variant"], (Json{{"id", "v-small"}, {"name", "Small"}}));
    const Json byName = payloadOf("by-name")["variant"];
    EXPECT_EQ(byName["id"], "v-large");
    EXPECT_EQ(byName["name"], " Large ");
    // The variant object stays as it was seeded; the id that matched nothing is not added to it.
    EXPECT_EQ(payloadOf("gone")["variant"], (Json{{"name", "Small"}}));
    EXPECT_FALSE(payloadOf("level").contains("variant"));

    const db::InventorySnapshotEntry untouched = after.at("other-product");
    EXPECT_EQ(untouched.productName, "Sugar");
    EXPECT_EQ(untouched.syncStatus, "pending");
}

TEST_F(InventoryProductSyncTest, StatusFollowsTheSavedStockAndAvailableStopsAtZero) {
    struct Case {
        double stock, reserved, available;
        const char* status;
    };
    // With reorder level 4 and minimum 2: 12 - 15 is negative and stops at 0, 3 - 1 = 2 is at the
    // minimum and so critical, and 5 - 1.25 = 3.75 is only under the reorder level.
    const Case cases[] = {{12, 15, 0, "out_of_stock"}, {3, 1, 2, "critical"}, {5, 1.25, 3.75, "low"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        // The cases share the row id level, so the row of the previous case has to go first.
        runTask(database->serializedWrite(
            [](SqlConnection& connection) { connection.execute("DELETE FROM inventory_snapshot_entries"); }));
        seed({{.id = "level", .productId = "prod-1", .reserved = c.reserved}});
        PosProduct product = savedSugar();
        product.stockOnHand = c.stock;

        runTask(local->syncInventorySnapshotWithProduct(product));

        const db::InventorySnapshotEntry row = rows().at("level");
        EXPECT_DOUBLE_EQ(row.onHandQuantity, c.stock);
        EXPECT_DOUBLE_EQ(row.availableQuantity, c.available);
        EXPECT_EQ(row.status, c.status);
    }
}

TEST_F(InventoryProductSyncTest, AProductWithoutACategoryKeepsTheRowsCategoryName) {
    // seed() puts this category in the column and not in the payload, so Pantry in the payload
    // afterwards was filled in from the column.
    seed({{.id = "level", .productId = "prod-1", .categoryName = "Pantry"}});
    PosProduct product = savedSugar();
    product.category.reset();
    product.sku.reset();

    runTask(local->syncInventorySnapshotWithProduct(product));

    const db::InventorySnapshotEntry row = rows().at("level");
    EXPECT_EQ(row.categoryName, "Pantry");
    // Unlike the category, a missing SKU has no fallback: it is stored as null in both places.
    EXPECT_EQ(row.sku, std::nullopt);
    const Json payload = Json::parse(row.payloadJson);
    EXPECT_EQ(payload["product"]["category_name"], "Pantry");
    EXPECT_TRUE(payload["product"]["sku"].is_null());
}

TEST_F(InventoryProductSyncTest, AStoredPayloadThatIsNotAnObjectFailsTheWholeSync) {
    seed({{.id = "good", .productId = "prod-1"}, {.id = "bad", .productId = "prod-1"}});
    runTask(database->serializedWrite([&](SqlConnection& connection) {
        // The text is valid JSON, so parsing succeeds and only the demand for an object can fail.
        connection.execute("UPDATE inventory_snapshot_entries SET payload_json = ? WHERE id = ?",
                           std::string("[1, 2]"), std::string("bad"));
    }));

    EXPECT_THROW(runTask(local->syncInventorySnapshotWithProduct(savedSugar())), JsonDecodeError);

    // The row read before the bad one is not left rewritten on its own.
    const db::InventorySnapshotEntry good = rows().at("good");
    EXPECT_DOUBLE_EQ(good.onHandQuantity, 10);
    EXPECT_EQ(good.productName, "Sugar");
}

TEST_F(InventoryProductSyncTest, AProductWithoutRowsWritesNothing) {
    seed({{.id = "other", .productId = "prod-2"}});

    runTask(local->syncInventorySnapshotWithProduct(savedSugar()));

    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows().at("other").syncStatus, "pending");
}

}  // namespace
}  // namespace nelvo
