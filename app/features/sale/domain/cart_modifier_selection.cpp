/*
 * Reads a chosen modifier option from stored JSON and hands writing, text and hashing to the
 * shared model_fields helpers; the keys read here must stay the same names that visitFields lists.
 */
#include "features/sale/domain/cart_modifier_selection.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

CartModifierSelection CartModifierSelection::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    CartModifierSelection value;
    value.groupId = r.requiredText("groupId");
    value.groupName = r.requiredText("groupName");
    value.optionId = r.requiredText("optionId");
    value.optionName = r.requiredText("optionName");
    // Falls back to one, the struct's own default; a fallback of 0 would drop the option's price
    // adjustment from the line price.
    value.quantity = r.real("quantity", 1);
    value.priceAdjustmentMinor = r.wholeNumber64("priceAdjustmentMinor", 0);
    value.affectsInventory = r.flag("affectsInventory", false);
    return value;
}

Json CartModifierSelection::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string CartModifierSelection::toString() const {
    return model_fields::toText(*this);
}
std::size_t CartModifierSelection::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
