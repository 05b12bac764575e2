/*
 * Restores cart totals from stored JSON exactly as saved, without recomputing or cross-checking
 * them; writing, text and hashing go through the shared model_fields helpers.
 */
#include "features/sale/domain/cart_totals.h"

#include "core/json/local_json_reader.h"

namespace nelvo {

CartTotals CartTotals::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    CartTotals t;
    t.subtotalMinor = r.wholeNumber64("subtotalMinor", 0);
    t.lineDiscountTotalMinor = r.wholeNumber64("lineDiscountTotalMinor", 0);
    t.orderDiscountTotalMinor = r.wholeNumber64("orderDiscountTotalMinor", 0);
    t.taxTotalMinor = r.wholeNumber64("taxTotalMinor", 0);
    t.feeTotalMinor = r.wholeNumber64("feeTotalMinor", 0);
    t.grandTotalMinor = r.wholeNumber64("grandTotalMinor", 0);
    // CartPricingService::calculate carries the paid, change, customer balance and debt figures
    // over from the cart's existing totals, so a wrong value read here would outlast a
    // recalculation; the other figures are worked out afresh.
    t.paidTotalMinor = r.wholeNumber64("paidTotalMinor", 0);
    t.changeTotalMinor = r.wholeNumber64("changeTotalMinor", 0);
    t.dueTotalMinor = r.wholeNumber64("dueTotalMinor", 0);
    t.customerBalanceAppliedMinor = r.wholeNumber64("customerBalanceAppliedMinor", 0);
    t.debtAmountMinor = r.wholeNumber64("debtAmountMinor", 0);
    t.totalQuantity = r.real("totalQuantity", 0);
    t.lineCount = r.wholeNumber("lineCount", 0);
    return t;
}

Json CartTotals::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string CartTotals::toString() const {
    return model_fields::toText(*this);
}
std::size_t CartTotals::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
