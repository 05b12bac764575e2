/*
 * Reads one modifier option from the service or from storage, and hands writing, text and hashing
 * to model_fields. The price adjustment is money in a service reply but whole minor units in
 * storage, so the two readers cannot stand in for each other.
 */
#include "features/products/domain/pos_modifier_option.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosModifierOption PosModifierOption::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosModifierOption option;
    option.id = r.text("id");
    option.name = r.text("name");
    option.localizedName = r.stringMap("localized_name");
    // A plain amount, not an optional one: an option without a price effect is simply one that
    // adds 0. The sign is not checked here.
    option.priceAdjustmentMinor = r.money("price_adjustment");
    option.affectsInventory = r.flagOff("affects_inventory");
    option.isDefault = r.flagOff("is_default");
    option.isActive = r.flagOn("is_active");
    return option;
}

PosModifierOption PosModifierOption::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosModifierOption option;
    option.id = r.requiredText("id");
    option.name = r.requiredText("name");
    option.localizedName = r.textMap("localizedName");
    option.priceAdjustmentMinor = r.wholeNumber64("priceAdjustmentMinor", 0);
    option.affectsInventory = r.flag("affectsInventory", false);
    option.isDefault = r.flag("isDefault", false);
    // On when the stored flag is absent, unlike the two flags above, so an option stored without
    // it stays active.
    option.isActive = r.flag("isActive", true);
    return option;
}

Json PosModifierOption::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosModifierOption::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosModifierOption::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
