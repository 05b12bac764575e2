/*
 * Builds tax profiles from two JSON forms and writes one of them back. fromApi reads the service's
 * snake_case record, while fromJson reads the camelCase form that toJson stores. copyWith derives
 * a changed profile and leaves the original untouched. A new field has to be added to both
 * readers, copyWith, Changes and visitFields together.
 */
#include "features/products/domain/pos_tax_profile.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosTaxProfile PosTaxProfile::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosTaxProfile profile;
    profile.id = r.text("id");
    profile.storeId = r.optionalText("store_id");
    profile.code = r.text("code");
    profile.name = r.text("name");
    profile.taxType = r.text("tax_type", "vat");
    // Taken over unscaled, in percent: 16.5 stays 16.5 and doesn't become 0.165.
    profile.rate = r.real("rate");
    profile.isInclusive = r.flagOff("is_inclusive");
    profile.isDefault = r.flagOff("is_default");
    profile.isActive = r.flagOn("is_active");
    profile.eisTaxRateId = r.optionalText("eis_tax_rate_id");
    return profile;
}

PosTaxProfile PosTaxProfile::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosTaxProfile profile;
    // The id, code and name have no fallback here; the other fields fall back to the same values
    // as the struct's initializers.
    profile.id = r.requiredText("id");
    profile.storeId = r.optionalText("storeId");
    profile.code = r.requiredText("code");
    profile.name = r.requiredText("name");
    profile.taxType = r.text("taxType", "vat");
    profile.rate = r.real("rate", 0);
    profile.isInclusive = r.flag("isInclusive", false);
    profile.isDefault = r.flag("isDefault", false);
    profile.isActive = r.flag("isActive", true);
    profile.eisTaxRateId = r.optionalText("eisTaxRateId");
    return profile;
}

PosTaxProfile PosTaxProfile::copyWith(const Changes& changes) const {
    // Starts from defaults rather than from *this, so a field not assigned below would silently
    // lose its current value.
    PosTaxProfile copy;
    copy.id = replaced(id, changes.id);
    // Clearing the store id with std::nullopt yields a profile that belongs to no single store.
    copy.storeId = changes.storeId.applyTo(storeId);
    copy.code = replaced(code, changes.code);
    copy.name = replaced(name, changes.name);
    copy.taxType = replaced(taxType, changes.taxType);
    copy.rate = replaced(rate, changes.rate);
    copy.isInclusive = replaced(isInclusive, changes.isInclusive);
    copy.isDefault = replaced(isDefault, changes.isDefault);
    copy.isActive = replaced(isActive, changes.isActive);
    copy.eisTaxRateId = changes.eisTaxRateId.applyTo(eisTaxRateId);
    return copy;
}

// The keys come from visitFields and must match those fromJson reads, or a stored value would be
// lost on reload.
Json PosTaxProfile::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosTaxProfile::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosTaxProfile::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
