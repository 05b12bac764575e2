/*
 * Creates empty carts and converts carts to and from locally stored JSON. Reading names each key
 * in fromJson, while writing, text and hash go through model_fields, so a new field needs a line
 * in both fromJson and visitFields to survive storage.
 */
#include "features/sale/domain/pos_cart.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

PosCart PosCart::empty(std::string id, const Clock& clock) {
    PosCart cart;
    cart.id = std::move(id);
    // The totals stay unset, since nothing has been priced yet.
    cart.updatedAt = DateTime::now(clock);
    return cart;
}

PosCart PosCart::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosCart cart;
    cart.id = r.requiredText("id");
    cart.storeId = r.optionalText("storeId");
    cart.branchId = r.optionalText("branchId");
    cart.customer = r.nestedRecord<PosCustomer>("customer");
    cart.lines = r.recordList<CartLine>("lines");
    cart.orderDiscount = r.nestedRecord<CartDiscount>("orderDiscount");
    cart.fees = r.recordList<CartFee>("fees");
    cart.note = r.optionalText("note");
    cart.vat5Certificate = r.nestedRecord<CartVat5Certificate>("vat5Certificate");
    cart.buyerAuthorizationCode = r.optionalText("buyerAuthorizationCode");
    // Stored totals are taken as they are; reading a cart does not price it again.
    cart.totals = r.nestedRecord<CartTotals>("totals");
    cart.updatedAt = r.optionalDateTime("updatedAt");
    return cart;
}

Json PosCart::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosCart::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosCart::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
