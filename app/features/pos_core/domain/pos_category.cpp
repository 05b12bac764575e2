/*
 * Converts categories between their JSON forms and the struct. The two readers fill the same seven
 * fields under different keys, store_id from the service and storeId in the stored form, while
 * writing, printing and hashing go through the shared model_fields helpers.
 */
#include "features/pos_core/domain/pos_category.h"

#include "features/pos_core/domain/local_json_reader.h"
#include "features/pos_core/domain/service_json_reader.h"

namespace nelvo {

PosCategory PosCategory::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosCategory category;
    category.id = r.text("id");
    category.storeId = r.optionalText("store_id");
    category.parentId = r.optionalText("parent_id");
    category.name = r.text("name");
    category.localizedName = r.stringMap("localized_name");
    category.slug = r.optionalText("slug");
    category.sortOrder = r.wholeNumber("sort_order", 0);
    return category;
}

// The keys are matched by name, so they have to agree with those toJson writes; a field whose key
// differs on one side would not survive the round trip.
PosCategory PosCategory::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosCategory category;
    category.id = r.requiredText("id");
    category.storeId = r.optionalText("storeId");
    category.parentId = r.optionalText("parentId");
    category.name = r.requiredText("name");
    category.localizedName = r.textMap("localizedName");
    category.slug = r.optionalText("slug");
    category.sortOrder = r.wholeNumber("sortOrder", 0);
    return category;
}

Json PosCategory::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosCategory::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosCategory::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
