/*
 * Restores a fee from local JSON and writes it through the shared field visitor.
 */
#include "features/sale/domain/cart_fee.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

CartFee CartFee::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    CartFee value;
    // The name is the one field read without a fallback; the others default to a fixed, untaxed
    // fee of 0.
    value.name = r.requiredText("name");
    value.calculationMethod = r.text("calculationMethod", "fixed");
    value.amountMinor = r.wholeNumber64("amountMinor", 0);
    value.percent = r.real("percent", 0);
    value.isTaxable = r.flag("isTaxable", false);
    return value;
}

Json CartFee::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string CartFee::toString() const {
    return model_fields::toText(*this);
}
std::size_t CartFee::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
