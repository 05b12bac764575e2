/*
 * Pins how InventoryStockRecord::fromApi turns service JSON into a stock record and how isLow
 * reads the result. One test feeds a full row, one feeds gaps and wrong types, and one walks the
 * status values. The record is filled in a single call, and bad input shows up as default values
 * rather than as an error.
 */
#include "features/products/domain/inventory_stock_record.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(InventoryStockRecordTest, ReadsAServiceStockRow) {
    // The row mixes JSON types on purpose: the numeric ids 42 and 7 must come out as the strings
    // "42" and "7", and the quoted "10.5" as the number 10.5.
    const InventoryStockRecord stock = InventoryStockRecord::fromApi(Json::parse(R"({
        "id": 42, "store_id": "s1", "branch_id": "b1", "store_product_id": "p1",
        "store_product_variant_id": 7, "status": "low",
        "product": {"name": "Tea", "sku": "T-1", "barcode": "4006381333931", "category_name": "Drinks"},
        "variant": {"id": 7, "name": "Large"}, "branch": {"name": "Main"}, "base_unit_code": "pc",
        "on_hand_quantity": 12, "available_quantity": "10.5", "in_transit_quantity": 1,
        "pending_receipt_quantity": 2, "damaged_quantity": 0.5, "reorder_level": 12,
        "reorder_quantity": 24, "minimum_level": 4, "preferred_level": 0, "maximum_level": 60,
        "average_cost": 1.25, "inventory_value": 15, "reserved_quantity": 1.5
    })"));
    EXPECT_EQ(stock.id, "42");
    EXPECT_EQ(stock.storeProductId, "p1");
    EXPECT_EQ(stock.branchId, "b1");
    EXPECT_EQ(stock.productName, "Tea");
    EXPECT_EQ(stock.status, "low");
    EXPECT_EQ(stock.branchName, "Main");
    EXPECT_EQ(stock.sku, "T-1");
    EXPECT_EQ(stock.barcode, "4006381333931");
    EXPECT_EQ(stock.categoryName, "Drinks");
    EXPECT_EQ(stock.storeProductVariantId, "7");
    EXPECT_EQ(stock.variantName, "Large");
    EXPECT_EQ(stock.baseUnitCode, "pc");
    EXPECT_EQ(stock.onHandQuantity, 12);
    EXPECT_EQ(stock.availableQuantity, 10.5);
    EXPECT_EQ(stock.inTransitQuantity, 1);
    EXPECT_EQ(stock.pendingReceiptQuantity, 2);
    EXPECT_EQ(stock.damagedQuantity, 0.5);
    EXPECT_EQ(stock.reorderLevel, 12);
    EXPECT_EQ(stock.reorderQuantity, 24);
    EXPECT_EQ(stock.minimumLevel, 4);
    // A preferred level of 0 is a stored value and must stay distinct from an unset one, which
    // reads as nullopt.
    EXPECT_EQ(stock.preferredLevel, 0.0);
    EXPECT_EQ(stock.maximumLevel, 60.0);
    EXPECT_EQ(stock.averageCost, 1.25);
    EXPECT_EQ(stock.inventoryValue, 15);
    EXPECT_TRUE(stock.isLow());
}

TEST(InventoryStockRecordTest, MissingOrMalformedValuesTakeTheirDefaults) {
    // Nested fields are looked up only inside an object, so an array, a string or null in their
    // place leaves them unset.
    const InventoryStockRecord stock = InventoryStockRecord::fromApi(Json::parse(R"({
        "product": ["Tea"], "variant": "Large", "branch": null, "preferred_level": null,
        "available_quantity": "ten", "on_hand_quantity": true, "reorder_level": " 3 "
    })"));
    EXPECT_EQ(stock.id, "");
    EXPECT_EQ(stock.branchId, "");
    EXPECT_EQ(stock.productName, "");
    EXPECT_EQ(stock.status, "healthy");
    EXPECT_EQ(stock.sku, std::nullopt);
    EXPECT_EQ(stock.variantName, std::nullopt);
    EXPECT_EQ(stock.branchName, std::nullopt);
    EXPECT_EQ(stock.preferredLevel, std::nullopt);
    EXPECT_EQ(stock.maximumLevel, std::nullopt);
    // Text that is no number and a boolean both give 0; true does not become 1.
    EXPECT_EQ(stock.availableQuantity, 0);
    EXPECT_EQ(stock.onHandQuantity, 0);
    // Spaces around a numeric string are ignored, so " 3 " reads as 3.
    EXPECT_EQ(stock.reorderLevel, 3);
    // Available 0 lies under reorder level 3, yet the row is not low: the status decides, not a
    // comparison of quantities.
    EXPECT_FALSE(stock.isLow());
    // Even a payload that is no object gives a default record.
    EXPECT_EQ(InventoryStockRecord::fromApi(Json::array()).status, "healthy");
}

TEST(InventoryStockRecordTest, OnlyTheExactLowStatusesCountAsLow) {
    const std::pair<const char*, bool> cases[] = {{"low", true},          {"critical", true},
                                                  {"out_of_stock", true}, {"healthy", false},
                                                  {"LOW", false},         {"", false}};
    for (const auto& [status, low] : cases) {
        EXPECT_EQ(InventoryStockRecord::fromApi(Json{{"status", status}}).isLow(), low) << status;
    }
}

}  // namespace
}  // namespace nelvo
