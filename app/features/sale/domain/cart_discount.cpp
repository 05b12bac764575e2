/*
 * Restores a discount from local JSON field by field, while output, text and hash follow the list
 * in visitFields; a new field therefore belongs in both places.
 */
#include "features/sale/domain/cart_discount.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

CartDiscount CartDiscount::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    CartDiscount value;
    value.type = r.text("type", "fixed");
    value.valueMinor = r.wholeNumber64("valueMinor", 0);
    value.valuePercent = r.real("valuePercent", 0);
    value.name = r.optionalText("name");
    return value;
}

Json CartDiscount::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string CartDiscount::toString() const {
    return model_fields::toText(*this);
}
std::size_t CartDiscount::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
