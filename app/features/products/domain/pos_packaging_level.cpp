/*
 * Reads packaging levels from a service reply or from storage, and hands writing, text and hashing
 * to model_fields. Each reader fills a fresh level field by field, so a new member has to be added
 * to both of them as well as to visitFields.
 */
#include "features/products/domain/pos_packaging_level.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosPackagingLevel PosPackagingLevel::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosPackagingLevel level;
    level.id = r.text("id");
    level.storeId = r.optionalText("store_id");
    level.storeProductId = r.optionalText("store_product_id");
    level.code = r.text("code");
    level.name = r.text("name");
    level.description = r.optionalText("description");
    level.unitCode = r.optionalText("unit_code");
    level.quantity = r.real("quantity");
    level.baseQuantity = r.real("base_quantity");
    // Stays without a value when the level has no price of its own, which is not the same as a
    // price of 0.
    level.priceOverrideMinor = r.optionalMoney("price_override");
    level.isDefault = r.flagOff("is_default");
    level.isSellable = r.flagOn("is_sellable");
    level.isActive = r.flagOn("is_active");
    level.sortOrder = r.wholeNumber("sort_order", 0);
    // Read independently of is_active: an archive date does not switch the active flag off here,
    // so code that wants usable levels has to look at both.
    level.archivedAt = r.date("archived_at");
    level.metadata = r.valueMap("metadata");
    return level;
}

PosPackagingLevel PosPackagingLevel::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosPackagingLevel level;
    level.id = r.requiredText("id");
    level.storeId = r.optionalText("storeId");
    level.storeProductId = r.optionalText("storeProductId");
    level.code = r.requiredText("code");
    level.name = r.requiredText("name");
    level.description = r.optionalText("description");
    level.unitCode = r.optionalText("unitCode");
    // Without stored quantities the level reads as 1 and 1, the same as the member defaults.
    level.quantity = r.real("quantity", 1);
    level.baseQuantity = r.real("baseQuantity", 1);
    // The stored key already holds minor units, so no money conversion takes place.
    level.priceOverrideMinor = r.optionalWholeNumber64("priceOverrideMinor");
    level.isDefault = r.flag("isDefault", false);
    level.isSellable = r.flag("isSellable", true);
    level.isActive = r.flag("isActive", true);
    level.sortOrder = r.wholeNumber("sortOrder", 0);
    level.archivedAt = r.optionalDateTime("archivedAt");
    level.metadata = r.valueMap("metadata");
    return level;
}

Json PosPackagingLevel::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosPackagingLevel::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosPackagingLevel::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
