/*
 * Checks how a stock status is chosen from three levels, and how an inventory adjustment changes
 * the locally stored snapshot rows. The adjustment tests seed rows through the shared fixture, run
 * the task to its end and read the rows back. Each row holds its figures twice, in columns and in
 * a JSON payload, and both must move together. The time of the last movement decides whether a row
 * still takes an adjustment.
 */
#include "features/operations/domain/inventory_stock_status.h"
#include "inventory_rows_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace nelvo {
namespace {

using db::InventorySnapshotEntry;
using test::Row;
using test::runTask;

TEST(InventoryStockStatusTest, FirstHoldingTestGivesTheStatus) {
    struct Case {
        double available, minimum, reorder;
        const char* expected;
    };
    // The tests run from worst to best: at or below zero is out of stock, then at or below the
    // minimum is critical, then at or below the reorder level is low. With 8 / 10 / 5 the minimum
    // lies above the reorder level, and critical still wins because it is tested first. Limits are
    // inclusive, as 5 / 5 / 10 and 10 / 5 / 10 show.
    const Case cases[] = {
        {0, 0, 0, "out_of_stock"}, {-2, 5, 10, "out_of_stock"}, {5, 5, 10, "critical"},
        {6, 5, 10, "low"},         {10, 5, 10, "low"},          {11, 5, 10, "healthy"},
        {3, 0, 0, "healthy"},      {8, 10, 5, "critical"},      {0.001, 0, 0, "healthy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inventoryStockStatus(c.available, c.minimum, c.reorder), c.expected)
            << c.available << " / " << c.minimum << " / " << c.reorder;
    }
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so the sum has to be rounded
    // before an exact comparison can hold.
    EXPECT_EQ(roundStockQuantity(0.1 + 0.2), 0.3);
    // Rounding goes to three places in one step. Going through four places first would make it
    // -1.2345 and could then end at -1.235.
    EXPECT_EQ(roundStockQuantity(-1.23449), -1.234);
}

class InventoryAdjustmentTest : public test::InventoryRowsTest {
protected:
    // Builds a complete adjustment, so that a test can spoil one part of it at a time. The time is
    // fixed because rows are compared against it.
    static Json adjustment(std::string type, Json lines, std::string branchId = "br-1") {
        return Json{{"store_id", "s-1"},
                    {"branch_id", std::move(branchId)},
                    {"adjustment_type", std::move(type)},
                    {"occurred_at", "2026-05-01T10:00:00.000"},
                    {"lines", std::move(lines)}};
    }

    static Json line(std::string productId, double quantity, std::optional<std::string> variantId = {}) {
        Json l{{"store_product_id", std::move(productId)}, {"base_quantity", quantity}};
        // The variant key is left out, not set to null, when the line is for the product itself.
        if (variantId) {
            l["store_product_variant_id"] = *variantId;
        }
        return l;
    }
};

TEST_F(InventoryAdjustmentTest, AVariantLineLowersItsRowAndTheProductRowOfThatBranchOnly) {
    // Rows start with 10 on hand unless told otherwise. The set covers each near miss: another
    // variant, a row with just a variant name, another branch and another product.
    seed({{.id = "p1", .productId = "prod-1", .reserved = 1},
          {.id = "p1-red", .productId = "prod-1", .variantId = "v-red", .onHand = 3},
          {.id = "p1-blue", .productId = "prod-1", .variantId = "v-blue"},
          {.id = "p1-named", .productId = "prod-1", .variantName = "Large"},
          {.id = "p1-br2", .productId = "prod-1", .branchId = "br-2"},
          {.id = "p2", .productId = "prod-2"}});
    // Both lines hit the same two rows under one movement time, and both must count. The check for
    // an already known movement therefore can't let the first line shut out the second.
    runTask(local->applyInventoryAdjustment(
        adjustment("decrease", Json::array({line("prod-1", 2, "v-red"), line("prod-1", 2.5, "v-red")}))));

    auto after = rows();
    const Json product = Json::parse(after.at("p1").payloadJson);
    // 10 - 2 - 2.5 leaves 5.5 on hand, and the one reserved unit brings the available figure down
    // to 4.5.
    EXPECT_DOUBLE_EQ(product["on_hand_quantity"].get<double>(), 5.5);
    EXPECT_DOUBLE_EQ(product["available_quantity"].get<double>(), 4.5);
    EXPECT_EQ(product["status"], "healthy");
    EXPECT_EQ(product["last_movement_at"], "2026-05-01T10:00:00.000");
    EXPECT_EQ(product["product"]["name"], "Sugar");  // the rest of the object stays
    EXPECT_DOUBLE_EQ(after.at("p1").onHandQuantity, 5.5);
    EXPECT_DOUBLE_EQ(after.at("p1").availableQuantity, 4.5);
    EXPECT_EQ(after.at("p1").syncStatus, "synced");
    EXPECT_EQ(after.at("p1").updatedAt, DateTime::now(clock));

    // The shelf count may show a shortfall: the figure is not floored at 0.
    const Json red = Json::parse(after.at("p1-red").payloadJson);
    // The variant row starts at 3 and loses 4.5, which gives -1.5.
    EXPECT_DOUBLE_EQ(red["on_hand_quantity"].get<double>(), -1.5);
    EXPECT_EQ(red["status"], "out_of_stock");
    EXPECT_EQ(after.at("p1-red").status, "out_of_stock");

    for (const char* untouched : {"p1-blue", "p1-named", "p1-br2", "p2"}) {
        EXPECT_DOUBLE_EQ(after.at(untouched).onHandQuantity, 10) << untouched;
        // A sync status that is still pending shows that the row was not rewritten at all, since a
        // touched row ends up as synced.
        EXPECT_EQ(after.at(untouched).syncStatus, "pending") << untouched;
    }
}

TEST_F(InventoryAdjustmentTest, TheTypeDecidesTheDirectionAndDamage) {
    struct Case {
        const char* type;
        double onHand;
        double damaged;
    };
    // The line quantity is -3 in each case, yet the result follows the type: 10 becomes 7 for the
    // lowering types and 13 for the raising ones. Just the size of the quantity is used. Damaged
    // and lost also add 3 to the damaged figure.
    const Case cases[] = {
        {"decrease", 7, 0}, {"correction_decrease", 7, 0}, {"damaged", 7, 3},
        {"lost", 7, 3},     {"increase", 13, 0},           {"correction_increase", 13, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh product for each case keeps an earlier case from changing the figures, or from
        // leaving a movement time that would block the next one.
        const std::string product = "prod-" + std::to_string(n++);
        seed({{.id = product, .productId = product}});
        runTask(local->applyInventoryAdjustment(adjustment(c.type, Json::array({line(product, -3)}))));
        const Json payload = Json::parse(rows().at(product).payloadJson);
        EXPECT_DOUBLE_EQ(payload["on_hand_quantity"].get<double>(), c.onHand) << c.type;
        EXPECT_DOUBLE_EQ(payload["damaged_quantity"].get<double>(), c.damaged) << c.type;
    }
}

TEST_F(InventoryAdjustmentTest, ARowThatAlreadyHoldsTheMovementKeepsItsFigures) {
    // Just the row whose last movement is earlier than 10:00:00 takes the change. An equal time
    // counts as already applied, so a snapshot that includes this movement isn't lowered a second
    // time.
    seed({{.id = "older", .productId = "prod-1", .lastMovementAt = "2026-05-01T09:59:59.000"},
          {.id = "same", .productId = "prod-2", .lastMovementAt = "2026-05-01T10:00:00.000"},
          {.id = "newer", .productId = "prod-3", .lastMovementAt = "2026-05-02T08:00:00.000"}});
    runTask(local->applyInventoryAdjustment(
        adjustment("decrease", Json::array({line("prod-1", 1), line("prod-2", 1), line("prod-3", 1)}))));
    const auto after = rows();
    EXPECT_DOUBLE_EQ(after.at("older").onHandQuantity, 9);
    EXPECT_DOUBLE_EQ(after.at("same").onHandQuantity, 10);
    EXPECT_DOUBLE_EQ(after.at("newer").onHandQuantity, 10);
}

TEST_F(InventoryAdjustmentTest, AnIncompleteAdjustmentChangesNothing) {
    seed({{.id = "p1", .productId = "prod-1"}});
    // In order: no branch, no lines, lines that lack a product or have a zero quantity, a branch
    // without a matching row, no movement time (nor store), and a list in place of an object. Each
    // is ignored without an exception.
    const Json cases[] = {
        adjustment("decrease", Json::array({line("prod-1", 1)}), ""),
        adjustment("decrease", Json::array()),
        adjustment("decrease", Json::array({line("", 1), line("prod-1", 0)})),
        adjustment("decrease", Json::array({line("prod-1", 1)}), "br-elsewhere"),
        Json{{"branch_id", "br-1"},
             {"adjustment_type", "decrease"},
             {"lines", Json::array({line("prod-1", 1)})}},
        Json::array(),
    };
    // One seeded row serves all cases, because none of them may change it.
    for (const Json& c : cases) {
        runTask(local->applyInventoryAdjustment(c));
        EXPECT_DOUBLE_EQ(rows().at("p1").onHandQuantity, 10) << c.dump();
    }
}

}  // namespace
}  // namespace nelvo
