/*
 * Reads one stock movement from JSON, each member on its own, so that an unusable one leaves the
 * others readable.
 */
#include "features/operations/domain/inventory_movement_record.h"

#include "core/json/json_api_read.h"

namespace nelvo {

InventoryMovementRecord InventoryMovementRecord::fromApi(const Json& json) {
    // The reads below use this object, not json, so null or a list in place of a movement gives a
    // record without its details.
    const Json& object = json_api::objectOrEmpty(json);
    InventoryMovementRecord record;
    record.storeProductId = json_api::text(object, "store_product_id");
    record.branchId = json_api::text(object, "branch_id");
    record.movementType = json_api::text(object, "movement_type");
    record.direction = json_api::text(object, "direction");
    record.quantity = json_api::realOrZero(object, "quantity");
    record.unitCode = json_api::text(object, "unit_code");
    record.reasonCode = json_api::optionalText(object, "reason_code");
    record.referenceType = json_api::optionalText(object, "reference_type");
    record.occurredAt = json_api::date(object, "occurred_at");
    return record;
}

}  // namespace nelvo
