/*
 * Builds a payment line from stored JSON, while writing, text and hashing go through the shared
 * model_fields helpers.
 */
#include "features/sale/domain/cart_payment.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

CartPayment CartPayment::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    CartPayment value;
    value.method = r.requiredText("method");
    value.amountMinor = r.wholeNumber64("amountMinor", 0);
    // Stays empty when no tendered amount is known, which keeps that case apart from a tendered
    // amount of zero.
    value.tenderedAmountMinor = r.optionalWholeNumber64("tenderedAmountMinor");
    value.reference = r.optionalText("reference");
    return value;
}

Json CartPayment::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string CartPayment::toString() const {
    return model_fields::toText(*this);
}
std::size_t CartPayment::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
