/*
 * Hands a checkout result to the model_fields helpers for JSON, text and hash; it has no fromJson.
 */
#include "features/sale/domain/pos_checkout_result.h"

namespace nelvo {

Json PosCheckoutResult::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosCheckoutResult::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosCheckoutResult::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
