/*
 * Builds a stock record from one JSON stock object and its nested product, variant and branch, and
 * tells from the record's status whether it is low. The nested parts are resolved first, and each
 * field is then read from the part that holds it.
 */
#include "features/operations/domain/inventory_stock_record.h"

#include "core/json/json_api_read.h"
#include "features/operations/domain/operations_json_read.h"

namespace nelvo {

using operations_json::member;
using operations_json::number;

InventoryStockRecord InventoryStockRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    const Json& product = json_api::objectOrEmpty(member(object, "product"));
    const Json& variant = json_api::objectOrEmpty(member(object, "variant"));
    const Json& branch = json_api::objectOrEmpty(member(object, "branch"));

    InventoryStockRecord record;
    record.id = json_api::text(object, "id");
    record.storeProductId = json_api::text(object, "store_product_id");
    record.branchId = json_api::text(object, "branch_id");
    record.productName = json_api::text(product, "name");
    // A row without a status is given "healthy", the same default that inventoryStockStatus falls
    // back on.
    record.status = json_api::text(object, "status", "healthy");
    record.branchName = json_api::optionalText(branch, "name");
    // SKU and barcode come from the product even for a variant row; the variant object supplies
    // just its name here.
    record.sku = json_api::optionalText(product, "sku");
    record.barcode = json_api::optionalText(product, "barcode");
    record.categoryName = json_api::optionalText(product, "category_name");
    record.storeProductVariantId = json_api::optionalText(object, "store_product_variant_id");
    record.variantName = json_api::optionalText(variant, "name");
    record.baseUnitCode = json_api::optionalText(object, "base_unit_code");
    record.onHandQuantity = number(object, "on_hand_quantity");
    record.availableQuantity = number(object, "available_quantity");
    record.inTransitQuantity = number(object, "in_transit_quantity");
    record.pendingReceiptQuantity = number(object, "pending_receipt_quantity");
    record.damagedQuantity = number(object, "damaged_quantity");
    record.reorderLevel = number(object, "reorder_level");
    record.reorderQuantity = number(object, "reorder_quantity");
    record.minimumLevel = number(object, "minimum_level");
    // These two levels stay optional so that no level can be told from a level of 0, which the
    // threshold texts show differently.
    record.preferredLevel = operations_json::optionalNumber(object, "preferred_level");
    record.maximumLevel = operations_json::optionalNumber(object, "maximum_level");
    record.averageCost = number(object, "average_cost");
    record.inventoryValue = number(object, "inventory_value");
    return record;
}

// Reads the status alone, so after a quantity changes the answer stays the same until the status
// is recomputed.
bool InventoryStockRecord::isLow() const {
    return status == "low" || status == "critical" || status == "out_of_stock";
}

}  // namespace nelvo
