/*
 * Reads a certificate from locally stored JSON and leaves writing, text and hash to model_fields.
 * The keys read here must match the names in visitFields, or a stored certificate does not come
 * back whole.
 */
#include "features/sale/domain/cart_vat5_certificate.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

CartVat5Certificate CartVat5Certificate::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    CartVat5Certificate value;
    value.projectNumber = r.requiredText("projectNumber");
    value.certificateNumber = r.requiredText("certificateNumber");
    // Read with 0 as its fallback, unlike the two numbers above.
    value.quantity = r.real("quantity", 0);
    return value;
}

Json CartVat5Certificate::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string CartVat5Certificate::toString() const {
    return model_fields::toText(*this);
}
std::size_t CartVat5Certificate::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
