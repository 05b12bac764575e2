/*
 * Reads a modifier group with its options from a service reply or from storage, and hands writing,
 * text and hashing to model_fields. The selection limits are carried as stated, without being
 * checked against each other or against the number of options.
 */
#include "features/products/domain/pos_modifier_group.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosModifierGroup PosModifierGroup::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosModifierGroup group;
    group.id = r.text("id");
    group.name = r.text("name");
    group.localizedName = r.stringMap("localized_name");
    group.isRequired = r.flagOff("is_required");
    group.minSelect = r.wholeNumber("min_select", 0);
    // Optional, since "no maximum" has to differ from a maximum of 0.
    group.maxSelect = r.optionalWholeNumber("max_select");
    group.allowsQuantity = r.flagOff("allows_quantity");
    // Options belong to the group by value, so copying a group copies its options too.
    group.options = r.recordList<PosModifierOption>("options");
    return group;
}

// A stored group without limits or flags comes back as optional, with minimum 0, no maximum and no
// quantities, the same as a default group.
PosModifierGroup PosModifierGroup::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosModifierGroup group;
    group.id = r.requiredText("id");
    group.name = r.requiredText("name");
    group.localizedName = r.textMap("localizedName");
    group.isRequired = r.flag("isRequired", false);
    group.minSelect = r.wholeNumber("minSelect", 0);
    group.maxSelect = r.optionalWholeNumber("maxSelect");
    group.allowsQuantity = r.flag("allowsQuantity", false);
    group.options = r.recordList<PosModifierOption>("options");
    return group;
}

Json PosModifierGroup::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosModifierGroup::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosModifierGroup::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
