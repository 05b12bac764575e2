/*
 * Builds the JSON of one stock movement from an adjustment, one of its lines and the ids passed
 * in. Ids are read as text, so that they can be joined and tested for emptiness, while fields such
 * as the reason and the time are copied as the JSON they are. The inputs are only read and nothing
 * is kept between calls.
 */
#include "features/operations/domain/local_adjustment_movement.h"

#include "core/json/json_api_read.h"
#include "core/money/money_minor.h"

#include <cmath>

namespace nelvo {
namespace {

using json_api::member;
using json_api::objectMember;
using json_api::realOrZero;

// Null counts as missing: the service writes "store_product_variant_id": null on product rows.
std::string textOrEmpty(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    return value.is_null() ? std::string() : json_api::textForm(value);
}

}  // namespace

// The test is on the text, so an empty first id falls through as a null one does: "" with a
// "variant_id" of "v2" gives "v2".
std::string adjustmentLineVariantId(const Json& line) {
    std::string variantId = textOrEmpty(line, "store_product_variant_id");
    return variantId.empty() ? textOrEmpty(line, "variant_id") : variantId;
}

Json localAdjustmentMovement(const Json& adjustment, const std::string& branchId,
                             const std::string& direction, const std::string& stockRowId, const Json& line,
                             const std::string& productId) {
    const std::string lineId = textOrEmpty(line, "id");
    const std::string variantId = adjustmentLineVariantId(line);
    const double baseQuantity = realOrZero(line, "base_quantity");
    const double unitCost = realOrZero(line, "unit_cost");
    const Json& variant = objectMember(line, "variant");

    Json movement = Json::object();
    movement["id"] = "local-adjustment:" + textOrEmpty(adjustment, "id") + ":" +
                     (lineId.empty() ? productId : lineId) + ":" + variantId + ":" +
                     textOrEmpty(line, "unit_code");
    movement["inventory_stock_id"] = stockRowId;
    movement["store_id"] = textOrEmpty(adjustment, "store_id");
    movement["branch_id"] = branchId;
    movement["store_product_id"] = productId;
    movement["store_product_variant_id"] = variantId.empty() ? Json() : Json(variantId);
    movement["movement_type"] = "adjustment";
    movement["direction"] = direction;
    movement["reason_code"] = member(adjustment, "reason_code");
    movement["quantity"] = realOrZero(line, "quantity");
    movement["base_quantity"] = baseQuantity;
    movement["unit_code"] = member(line, "unit_code");
    movement["unit_cost"] = unitCost;
    // The cost takes no sign from the quantity: -3 at 2.5 gives 7.5, as 3 does.
    movement["total_cost"] = MoneyMinor::fromDouble(std::abs(baseQuantity) * unitCost).toDouble();
    movement["reference_type"] = "inventory_adjustment";
    movement["reference_id"] = member(adjustment, "id");
    movement["occurred_at"] = member(adjustment, "occurred_at");
    Json product = Json::object();
    product["id"] = productId;
    product["name"] = member(objectMember(line, "product"), "name");
    movement["product"] = std::move(product);
    // A variant object without members is written as null, like a missing one.
    movement["variant"] = variant.empty() ? Json() : variant;
    Json branch = Json::object();
    branch["id"] = branchId;
    branch["name"] = member(objectMember(adjustment, "branch"), "name");
    movement["branch"] = std::move(branch);
    return movement;
}

}  // namespace nelvo
