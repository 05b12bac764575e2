/*
 * Builds a branch entry from a service reply or from its stored form, and derives changed copies
 * from it. The two readers expect different shapes: the service uses snake_case keys and money
 * amounts, the stored form camelCase keys and whole minor units. What toJson writes is therefore
 * for fromJson, not for fromApi.
 */
#include "features/products/domain/pos_branch_availability.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosBranchAvailability PosBranchAvailability::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosBranchAvailability branch;
    branch.branchId = r.text("branch_id");
    branch.branchName = r.optionalText("branch_name");
    branch.isActive = r.flagOn("is_active");
    branch.isSellable = r.flagOn("is_sellable");
    // Both overrides are optional, so "no override" stays distinct from an override of 0.
    branch.priceOverrideMinor = r.optionalMoney("price_override");
    branch.compareAtPriceOverrideMinor = r.optionalMoney("compare_at_price_override");
    branch.stockOnHand = r.real("stock_on_hand");
    branch.stockThresholdLow = r.real("stock_threshold_low");
    return branch;
}

PosBranchAvailability PosBranchAvailability::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosBranchAvailability branch;
    branch.branchId = r.requiredText("branchId");
    branch.branchName = r.optionalText("branchName");
    branch.isActive = r.flag("isActive", true);
    branch.isSellable = r.flag("isSellable", true);
    // Already in minor units, hence read as a plain whole number and not through the money reading
    // that fromApi uses.
    branch.priceOverrideMinor = r.optionalWholeNumber64("priceOverrideMinor");
    branch.compareAtPriceOverrideMinor = r.optionalWholeNumber64("compareAtPriceOverrideMinor");
    branch.stockOnHand = r.real("stockOnHand", 0);
    branch.stockThresholdLow = r.real("stockThresholdLow", 0);
    return branch;
}

// Starts from a default entry, not from a copy of this one, so a field without a line here would
// silently fall back to its default. Each new member needs its own line.
PosBranchAvailability PosBranchAvailability::copyWith(const Changes& changes) const {
    PosBranchAvailability copy;
    copy.branchId = replaced(branchId, changes.branchId);
    copy.branchName = changes.branchName.applyTo(branchName);
    copy.isActive = replaced(isActive, changes.isActive);
    copy.isSellable = replaced(isSellable, changes.isSellable);
    // An unnamed override is kept, std::nullopt removes it, and 0 sets a real override of nothing.
    copy.priceOverrideMinor = changes.priceOverrideMinor.applyTo(priceOverrideMinor);
    copy.compareAtPriceOverrideMinor =
        changes.compareAtPriceOverrideMinor.applyTo(compareAtPriceOverrideMinor);
    copy.stockOnHand = replaced(stockOnHand, changes.stockOnHand);
    copy.stockThresholdLow = replaced(stockThresholdLow, changes.stockThresholdLow);
    return copy;
}

Json PosBranchAvailability::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosBranchAvailability::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosBranchAvailability::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
