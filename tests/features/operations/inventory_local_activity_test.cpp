/*
 * Checks how local stock activity is derived and stored: which status and suggested quantity
 * follow from a row's levels, how an adjustment's request and the service's answer are merged, and
 * what an adjustment, an upsert or a replace does to the local tables. The first two tests call
 * plain functions on JSON. The others share a fixture: they seed rows, run one write at a time
 * through `local` to its end, then read the tables back. Later steps in a test build on the rows
 * earlier steps left, so their order and timestamps matter.
 */
#include "database/tables/inventory_movement_snapshot_entries.h"
#include "database/tables/reorder_suggestion_snapshot_entries.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/domain/inventory_stock_status.h"
#include "features/operations/domain/local_reorder_suggestion.h"
#include "features/operations/domain/operation_line_product_ids.h"
#include "inventory_rows_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

namespace nelvo {
namespace {

using test::runTask;

// Expected amounts, worked: the preferred level 10 less 4 available gives 6. With no preferred
// level the target is the larger of the reorder level and the 30-day sales, so 6 - 1 = 5 and 12 -
// 2 = 10. In the fourth case that difference is 0 (12 of 12) and yet the row is low, so 12 is
// still suggested.
TEST(LocalReorderSuggestionTest, StatusAndSuggestedQuantityFollowTheLevelsAndSales) {
    struct Case {
        double available, reorder, minimum;
        Json preferred;
        double sales;
        const char* status;
        double suggested;
    };
    const Case cases[] = {
        {4, 6, 2, 10, 3, "low", 6},          {1, 6, 2, nullptr, 0, "critical", 5},
        {7, 6, 2, nullptr, 0, "healthy", 0}, {12, 12, 0, nullptr, 12, "low", 12},
        {2, 5, 1, nullptr, 12, "low", 10},   {0, 0, 0, nullptr, 0, "out_of_stock", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.available) + " of reorder " + std::to_string(c.reorder));
        Json stock{{"id", "st-1"},
                   {"store_id", "s-1"},
                   {"branch_id", "br-1"},
                   {"store_product_id", "prod-1"},
                   {"available_quantity", c.available},
                   {"reorder_level", c.reorder},
                   {"minimum_level", c.minimum},
                   {"preferred_level", c.preferred},
                   {"recent_sales_quantity_30d", c.sales},
                   {"product", {{"name", "Sugar"}}}};
        const std::string status = inventoryStockStatus(stock);
        EXPECT_EQ(status, c.status);
        // A status that calls for no reorder ends the case here, and its suggested figure in the
        // table is then not compared.
        if (!stockStatusNeedsReorder(status)) {
            continue;
        }
        stock["status"] = status;
        // The empty object means no suggestion was stored before, which is why the supplier comes
        // out null. The row's product holds only a name, so the id expected below has to come from
        // `store_product_id`.
        const Json suggestion = localReorderSuggestion(stock, Json::object());
        EXPECT_EQ(suggestion["suggested_quantity"], c.suggested);
        EXPECT_EQ(suggestion["product"]["id"], "prod-1");
        EXPECT_EQ(suggestion["supplier"], nullptr);
    }
}

TEST(LocalAdjustmentPayloadTest, AnswerKeysWinLinesFollowTheRequestAndTheGapsAreFilled) {
    const Json request{{"adjustment_type", "damaged"},
                       {"lines", Json::array({{{"store_product_id", " p1 "}, {"quantity", 2}},
                                              {{"store_product_id", "p1"}, {"base_quantity", 3}},
                                              {{"store_product_id", ""}, {"variant_id", "v9"}}})}};
    const Json answer{{"id", "adj-7"},
                      {"lines", Json::array({{{"base_quantity", 4}, {"unit_cost", 1.5}},
                                             Json::object(),
                                             Json::object(),
                                             {{"store_product_id", "extra"}}})}};
    const Json local = OperationsRepository::localAdjustmentPayloadForMutation(
        "b1", request, answer, "s1", DateTime::fromMillisecondsSinceEpoch(0));
    EXPECT_EQ(local["id"], "adj-7");
    EXPECT_EQ(local["store_id"], "s1");
    EXPECT_EQ(local["branch_id"], "b1");
    // Neither the request nor the answer gives a time, so this one was filled in.
    EXPECT_FALSE(local["occurred_at"].get<std::string>().empty());
    ASSERT_EQ(local["lines"].size(), 3u) << "answer lines beyond the request's are dropped";
    EXPECT_EQ(local["lines"][0]["base_quantity"], 4);
    EXPECT_EQ(local["lines"][0]["unit_cost"], 1.5);
    EXPECT_EQ(local["lines"][1]["base_quantity"], 3);
    EXPECT_EQ(local["lines"][2]["store_product_variant_id"], "v9");
    EXPECT_EQ(local["lines"][2]["base_quantity"], 0);
    // Ids are trimmed and the empty one is skipped, but a product on two lines is listed twice:
    // the result is not a set.
    EXPECT_EQ(operationLineProductIds(request), (std::vector<std::string>{"p1", "p1"}));
}

// Adds a ready-made adjustment to the seeded stock rows, and readers for the two tables that an
// adjustment touches besides them.
class InventoryLocalActivityTest : public test::InventoryRowsTest {
protected:
    // A decrease of prod-1 with a single line. Tests that need stock coming in overwrite
    // `adjustment_type`; the quantity stays positive, as the type alone gives the direction.
    static Json sale(std::string id, double quantity, std::string occurredAt = "2026-05-01T10:00:00.000") {
        return Json{{"id", std::move(id)},
                    {"store_id", "s-1"},
                    {"branch_id", "br-1"},
                    {"adjustment_type", "decrease"},
                    {"occurred_at", std::move(occurredAt)},
                    {"lines", Json::array({{{"store_product_id", "prod-1"}, {"base_quantity", quantity}}})}};
    }

    // The select asks for no order, so a test that expects more than one row must not count on
    // positions.
    std::vector<db::InventoryMovementSnapshotEntry> movements() {
        return runTask(database->read(
            [&](SqlConnection& c) { return database->inventoryMovementSnapshotEntries().select(c); }));
    }

    // A suggestion's row id is the id of its stock row, so "st-1" finds the suggestion made for
    // st-1.
    std::map<std::string, Json> suggestions() {
        std::map<std::string, Json> byId;
        for (const auto& row : runTask(database->read(
                 [&](SqlConnection& c) { return database->reorderSuggestionSnapshotEntries().select(c); }))) {
            byId[row.id] = Json::parse(row.payloadJson);
        }
        return byId;
    }
};

// On hand goes 20 - 3 = 17, and available follows as 17 - 2 reserved = 15. The movement's id holds
// both the adjustment's id and the product's, so a second sale of the same product adds a movement
// instead of overwriting the first.
TEST_F(InventoryLocalActivityTest, EachSaleLowersTheRowAndKeepsAMovementOfItsOwn) {
    seed({{.id = "st-1", .productId = "prod-1", .onHand = 20, .reserved = 2},
          {.id = "st-2", .productId = "prod-2", .onHand = 9}});
    runTask(local->applyInventoryAdjustment(sale("sale-1", 3)));
    auto stored = rows();
    EXPECT_EQ(stored.at("st-1").onHandQuantity, 17);
    EXPECT_EQ(stored.at("st-1").availableQuantity, 15);
    auto recorded = movements();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].id, "local-adjustment:sale-1:prod-1::");
    EXPECT_EQ(recorded[0].direction, "out");
    EXPECT_EQ(recorded[0].inventoryStockId, "st-1");
    const Json payload = Json::parse(recorded[0].payloadJson);
    EXPECT_EQ(payload["movement_type"], "adjustment");
    EXPECT_EQ(payload["reference_id"], "sale-1");
    EXPECT_EQ(payload["base_quantity"], 3);

    runTask(local->applyInventoryAdjustment(sale("sale-2", 1, "2026-05-01T10:05:00.000")));
    EXPECT_EQ(rows().at("st-1").onHandQuantity, 16);
    EXPECT_EQ(movements().size(), 2u);
}

// The row last moved at 11:00, after the sale's 10:00, so its 20 is taken to include the sale
// already; subtracting 3 would count it twice.
TEST_F(InventoryLocalActivityTest, ARowTheServiceMovedLaterKeepsItsFiguresButTheMovementIsRecorded) {
    seed({{.id = "st-1", .productId = "prod-1", .onHand = 20, .lastMovementAt = "2026-05-01T11:00:00.000"}});
    runTask(local->applyInventoryAdjustment(sale("sale-1", 3)));
    EXPECT_EQ(rows().at("st-1").onHandQuantity, 20);
    EXPECT_EQ(movements().size(), 1u);
}

// The refresh after an adjustment brings the service's movement of it: the local copy is not
// added beside it, while an adjustment the service has not reported yet keeps its local movement.
TEST_F(InventoryLocalActivityTest, AnAdjustmentTheServiceAlreadyListsKeepsOneMovement) {
    seed({{.id = "st-1", .productId = "prod-1", .onHand = 20}});
    runTask(local->replaceInventoryMovements("s-1", {Json{{"id", "move-7"},
                                                          {"store_id", "s-1"},
                                                          {"branch_id", "br-1"},
                                                          {"store_product_id", "prod-1"},
                                                          {"store_product_variant_id", nullptr},
                                                          {"movement_type", "adjustment"},
                                                          {"direction", "in"},
                                                          {"quantity", 2},
                                                          {"reference_type", "inventory_adjustment"},
                                                          {"reference_id", "adj-1"},
                                                          {"occurred_at", "2026-05-01T10:00:00.000"}}}));
    // The stored movement goes "in", so the helper's decrease is turned into an increase to
    // describe the same event.
    Json booked = sale("adj-1", 2);
    booked["adjustment_type"] = "increase";
    runTask(local->applyInventoryAdjustment(booked));
    auto recorded = movements();
    // The two sides never share an id: a local one would start with "local-adjustment:adj-1". The
    // match has to be made on what the movement says, such as its reference to adj-1.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].id, "move-7");

    Json unreported = sale("adj-2", 1, "2026-05-01T10:05:00.000");
    unreported["adjustment_type"] = "increase";
    runTask(local->applyInventoryAdjustment(unreported));
    recorded = movements();
    ASSERT_EQ(recorded.size(), 2u);
    // The two rows may be read in either order.
    EXPECT_TRUE(recorded[0].id == "local-adjustment:adj-2:prod-1::" ||
                recorded[1].id == "local-adjustment:adj-2:prod-1::");
}

// 5 - 2 leaves 3, under the reorder level, so the suggestion of 1 appears with the sale and needs
// no call of its own. Ten more make 13, and the suggestion is then deleted rather than kept with a
// healthy status.
TEST_F(InventoryLocalActivityTest, ASaleThatMakesTheRowLowDerivesItsSuggestionAndARefillDropsIt) {
    seed({{.id = "st-1", .productId = "prod-1", .onHand = 5}});
    runTask(local->applyInventoryAdjustment(sale("sale-1", 2)));
    auto derived = suggestions();
    ASSERT_EQ(derived.count("st-1"), 1u);
    EXPECT_EQ(derived["st-1"]["status"], "low");
    EXPECT_EQ(derived["st-1"]["suggested_quantity"], 1);  // up to the reorder level of 4
    EXPECT_EQ(derived["st-1"]["branch"]["id"], "br-1");

    Json refill = sale("delivery-1", 10, "2026-05-02T10:00:00.000");
    refill["adjustment_type"] = "increase";
    runTask(local->applyInventoryAdjustment(refill));
    EXPECT_TRUE(suggestions().empty());
}

TEST_F(InventoryLocalActivityTest, AnUpsertedRowBringsItsSuggestionInStepKeepingTheStoredSupplierAndSales) {
    // Stored first so that the upsert has something to carry over: the row written next has no
    // supplier, no sales figure and no product or branch name.
    runTask(local->replaceReorderSuggestions(
        "s-1", {Json{{"inventory_stock_id", "st-1"},
                     {"status", "low"},
                     {"recent_sales_quantity_30d", 9},
                     {"supplier", {{"id", "sup-1"}, {"name", "Acme Wholesale"}}},
                     {"branch", {{"id", "br-1"}, {"name", "Front"}}},
                     {"product", {{"id", "prod-1"}, {"name", "Sugar"}}}}}));
    Json low{
        {"id", "st-1"},    {"store_id", "s-1"},       {"branch_id", "br-1"}, {"store_product_id", "prod-1"},
        {"status", "low"}, {"available_quantity", 2}, {"reorder_level", 4},  {"minimum_level", 1}};
    runTask(local->upsertInventoryStock(low));
    auto derived = suggestions();
    EXPECT_EQ(derived["st-1"]["supplier"]["name"], "Acme Wholesale");
    EXPECT_EQ(derived["st-1"]["recent_sales_quantity_30d"], 9);
    // The 9 sold in 30 days outweigh the reorder level of 4, so 9 - 2 available = 7. The sales
    // figure comes from the stored suggestion, not from the row.
    EXPECT_EQ(derived["st-1"]["suggested_quantity"], 7);
    EXPECT_EQ(derived["st-1"]["product"]["name"], "Sugar");
    EXPECT_EQ(derived["st-1"]["branch"]["name"], "Front");

    Json noBranch = low;
    // A healthy status drops the suggestion, as the last step shows with the same status; only the
    // empty branch id keeps it here.
    noBranch["branch_id"] = "";
    noBranch["status"] = "healthy";
    runTask(local->upsertInventoryStock(noBranch));
    EXPECT_EQ(suggestions().size(), 1u) << "a row without branch leaves the suggestions alone";

    low["status"] = "healthy";
    runTask(local->upsertInventoryStock(low));
    EXPECT_TRUE(suggestions().empty());
    EXPECT_EQ(rows().at("st-1").status, "healthy");
}

TEST_F(InventoryLocalActivityTest, ReplacesKeepToTheirStoreAndBranchesAreOnePerId) {
    runTask(local->replaceReorderSuggestions("s-1", {Json{{"inventory_stock_id", "a"}}}));
    runTask(local->replaceReorderSuggestions("s-2", {Json{{"inventory_stock_id", "b"}}}));
    // An empty list still replaces: it removes "a" from s-1 and leaves the "b" of s-2.
    runTask(local->replaceReorderSuggestions("s-1", {}));
    EXPECT_EQ(suggestions().size(), 1u);
    EXPECT_EQ(suggestions().count("b"), 1u);

    // Two entries share the id b2, and the later one, "Back", wins. The numeric id 7 is read back
    // as the text "7", and b9 is not returned for s-1 because it belongs to s-2.
    runTask(local->replaceBranches({Json{{"id", "b2"}, {"store_id", "s-1"}, {"name", "Warehouse"}},
                                    Json{{"id", 7}, {"store_id", "s-1"}, {"name", "Annex"}},
                                    Json{{"id", "b2"}, {"store_id", "s-1"}, {"name", "Back"}},
                                    Json{{"id", "b9"}, {"store_id", "s-2"}, {"name", "Elsewhere"}}}));
    const auto branches = runTask(local->readBranches("s-1"));
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[0].id, "7");
    EXPECT_EQ(branches[1].name, "Back");
}

TEST_F(InventoryLocalActivityTest, TheMovementWatchGivesTheProductsMovementsNewestFirstUndatedLast) {
    // m4 is the newest but lies in br-2, and m5 is another product's, so three remain in the order
    // m3, m1, m2. No payload names a store: the rows are filed under the one passed to the call.
    runTask(local->replaceInventoryMovements(
        "s-1", {Json{{"id", "m1"},
                     {"branch_id", "br-1"},
                     {"store_product_id", "prod-1"},
                     {"occurred_at", "2026-05-01T10:00:00Z"}},
                Json{{"id", "m2"}, {"branch_id", "br-1"}, {"store_product_id", "prod-1"}},
                Json{{"id", "m3"},
                     {"branch_id", "br-1"},
                     {"store_product_id", "prod-1"},
                     {"occurred_at", "2026-05-03T10:00:00Z"}},
                Json{{"id", "m4"},
                     {"branch_id", "br-2"},
                     {"store_product_id", "prod-1"},
                     {"occurred_at", "2026-05-04T10:00:00Z"}},
                Json{{"id", "m5"}, {"branch_id", "br-1"}, {"store_product_id", "prod-2"}}}));
    std::optional<std::vector<InventoryMovementRecord>> seen;
    // The handle is held while the test waits; the records arrive during the event processing
    // below, which the test has to run itself.
    auto watch = local->watchInventoryMovements("br-1", "s-1", std::string("prod-1"),
                                                [&](const auto& records) { seen = records; });
    while (!seen) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(seen->size(), 3u);
    EXPECT_EQ(seen->at(0).occurredAt->toIso8601String().substr(0, 10), "2026-05-03");
    EXPECT_FALSE(seen->at(2).occurredAt.has_value());
}

}  // namespace
}  // namespace nelvo
