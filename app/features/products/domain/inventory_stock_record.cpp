/*
 * Turns one JSON stock object into a flat record and tells from its status whether stock is low.
 * The row's ids, quantities and levels come from the object itself, while descriptive texts come
 * from the nested product, variant and branch objects.
 */
#include "features/products/domain/inventory_stock_record.h"

#include "core/json/json_api_read.h"

namespace nelvo {

using json_api::member;
using json_api::realOrZero;

InventoryStockRecord InventoryStockRecord::fromApi(const Json& json) {
    // objectOrEmpty comes before every read, so a missing or wrongly typed nested object leaves
    // its texts at their defaults instead of stopping the read.
    const Json& object = json_api::objectOrEmpty(json);
    const Json& product = json_api::objectOrEmpty(member(object, "product"));
    const Json& variant = json_api::objectOrEmpty(member(object, "variant"));
    const Json& branch = json_api::objectOrEmpty(member(object, "branch"));

    InventoryStockRecord record;
    record.id = json_api::text(object, "id");
    record.storeProductId = json_api::text(object, "store_product_id");
    record.branchId = json_api::text(object, "branch_id");
    record.productName = json_api::text(product, "name");
    // A row without a status reads as healthy, and so isLow is false for it.
    record.status = json_api::text(object, "status", "healthy");
    record.branchName = json_api::optionalText(branch, "name");
    record.sku = json_api::optionalText(product, "sku");
    record.barcode = json_api::optionalText(product, "barcode");
    record.categoryName = json_api::optionalText(product, "category_name");
    record.storeProductVariantId = json_api::optionalText(object, "store_product_variant_id");
    record.variantName = json_api::optionalText(variant, "name");
    record.baseUnitCode = json_api::optionalText(object, "base_unit_code");
    record.onHandQuantity = realOrZero(object, "on_hand_quantity");
    record.availableQuantity = realOrZero(object, "available_quantity");
    record.inTransitQuantity = realOrZero(object, "in_transit_quantity");
    record.pendingReceiptQuantity = realOrZero(object, "pending_receipt_quantity");
    record.damagedQuantity = realOrZero(object, "damaged_quantity");
    record.reorderLevel = realOrZero(object, "reorder_level");
    record.reorderQuantity = realOrZero(object, "reorder_quantity");
    record.minimumLevel = realOrZero(object, "minimum_level");
    // These two levels keep "not given" apart from 0, whereas the levels above read a missing
    // value as 0.
    record.preferredLevel = json_api::optionalReal(object, "preferred_level");
    record.maximumLevel = json_api::optionalReal(object, "maximum_level");
    record.averageCost = realOrZero(object, "average_cost");
    record.inventoryValue = realOrZero(object, "inventory_value");
    return record;
}

// Only the status text counts. A record with an available quantity of 0 and the status "healthy"
// is not low.
bool InventoryStockRecord::isLow() const {
    return status == "low" || status == "critical" || status == "out_of_stock";
}

}  // namespace nelvo
