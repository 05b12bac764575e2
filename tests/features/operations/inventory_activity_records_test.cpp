/*
 * Checks how movements, branches, reorder suggestions and stock rows are read from service JSON
 * that may be loosely typed. Each test feeds a payload to a static fromApi and compares the
 * resulting record. Numbers sent as text, ids sent as numbers and nested values of the wrong shape
 * must give a usable record and not an exception.
 */
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/inventory_movement_record.h"
#include "features/operations/domain/reorder_suggestion_record.h"
#include "features/products/domain/inventory_stock_record.h"

#include <gtest/gtest.h>

#include <limits>

namespace nelvo {
namespace {

TEST(InventoryActivityRecordsTest, MovementReadsKeptFieldsWhateverThePayloadNests) {
    // The payload mixes types on purpose: the numeric id 12 and reason 7 become text, the text
    // "2.5" becomes a number, and the list under product and the number under branch are passed
    // over without failing the read.
    const InventoryMovementRecord movement = InventoryMovementRecord::fromApi(Json::parse(R"({
        "store_product_id": 12, "branch_id": "b1", "movement_type": "adjustment", "direction": "out",
        "quantity": "2.5", "unit_code": "pc", "reason_code": 7, "reference_type": null,
        "product": ["Tea"], "branch": 3
    })"));
    EXPECT_EQ(movement.storeProductId, "12");
    EXPECT_EQ(movement.movementType, "adjustment");
    EXPECT_EQ(movement.direction, "out");
    EXPECT_EQ(movement.quantity, 2.5);
    EXPECT_EQ(movement.unitCode, "pc");
    EXPECT_EQ(movement.reasonCode, "7");
    EXPECT_EQ(movement.referenceType, std::nullopt);
}

TEST(InventoryActivityRecordsTest, MovementTimeIsAbsentUnlessItIsADate) {
    struct Case {
        Json value;
        std::optional<DateTime> expected;
    };
    // An empty text, a word and a null all mean no time at all, not some default date that would
    // sort among real movements.
    const Case cases[] = {
        {"", std::nullopt},
        {"soon", std::nullopt},
        {nullptr, std::nullopt},
        {"2024-06-01T09:30:00Z", DateTime::fromFields(2024, 6, 1, 9, 30, 0, 0, 0, true)},
    };
    for (const Case& c : cases) {
        const auto read = InventoryMovementRecord::fromApi(Json{{"occurred_at", c.value}}).occurredAt;
        EXPECT_EQ(read, c.expected) << c.value.dump();
        if (read) {
            // The trailing Z must survive as a UTC flag; otherwise the same clock fields would
            // stand for another moment on a machine in another zone.
            EXPECT_TRUE(read->isUtc());
        }
    }
    // A missing key gives the same result as a null value.
    EXPECT_EQ(InventoryMovementRecord::fromApi(Json::object()).occurredAt, std::nullopt);
}

TEST(InventoryActivityRecordsTest, BranchWithNumericIdAndNullNameReadsAsText) {
    const BranchOption branch =
        BranchOption::fromApi(Json::parse(R"({"id": 5, "name": null, "store_id": "s1"})"));
    EXPECT_EQ(branch.id, "5");
    // A null name becomes empty text, while the optional code stays absent, so callers can tell
    // that no code was sent.
    EXPECT_EQ(branch.name, "");
    EXPECT_EQ(branch.code, std::nullopt);
    EXPECT_EQ(BranchOption::fromApi(Json::parse(R"({"id": "b", "name": "Main", "code": 12})")).code, "12");
}

TEST(InventoryActivityRecordsTest, SuggestionReadsNestedNamesAndTolerantQuantities) {
    const ReorderSuggestionRecord suggestion = ReorderSuggestionRecord::fromApi(Json::parse(R"({
        "product": {"id": 9, "name": "Tea"}, "branch": {"id": "b1", "name": "Main"},
        "supplier": {"id": "s1", "name": "Acme"}, "suggested_quantity": 24
    })"));
    EXPECT_EQ(suggestion.productId, "9");
    EXPECT_EQ(suggestion.productName, "Tea");
    EXPECT_EQ(suggestion.branchId, "b1");
    EXPECT_EQ(suggestion.branchName, "Main");
    EXPECT_EQ(suggestion.suggestedQuantity, 24);
    EXPECT_EQ(suggestion.supplierName, "Acme");
    // A null product and a list in place of the supplier both count as missing. The product name
    // is then empty and the supplier name is absent.
    const ReorderSuggestionRecord bare =
        ReorderSuggestionRecord::fromApi(Json::parse(R"({"product": null, "supplier": []})"));
    EXPECT_EQ(bare.productName, "");
    EXPECT_EQ(bare.supplierName, std::nullopt);
}

// No infinity may reach a quantity: it would sort, sum and show as nonsense.
TEST(InventoryActivityRecordsTest, QuantitiesThatAreNoFiniteNumberReadAsZero) {
    struct Case {
        Json value;
        double expected;
    };
    // 1e999 lies beyond the range of a double, whose largest value is about 1.8e308, so a plain
    // conversion can't give a finite result. Spaces around a number are accepted, but true is not
    // read as 1.
    const Case cases[] = {
        {"1e999", 0},
        {"-1e999", 0},
        {"abc", 0},
        {" 7.25 ", 7.25},
        {true, 0},
        {nullptr, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // The same values go through three record types, so the quantity rule can't drift apart
        // between them.
        EXPECT_EQ(ReorderSuggestionRecord::fromApi(Json{{"suggested_quantity", c.value}}).suggestedQuantity,
                  c.expected);
        EXPECT_EQ(InventoryMovementRecord::fromApi(Json{{"quantity", c.value}}).quantity, c.expected);
        EXPECT_EQ(InventoryStockRecord::fromApi(Json{{"available_quantity", c.value}}).availableQuantity,
                  c.expected);
    }
    EXPECT_EQ(InventoryStockRecord::fromApi(Json{{"preferred_level", "1e999"}}).preferredLevel, 0.0);
}

}  // namespace
}  // namespace nelvo
