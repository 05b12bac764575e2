/*
 * Reads categories from the service or from storage, and makes changed copies of them. The parent
 * is held as an id only, so the tree has to be put together by whoever holds the whole list.
 */
#include "features/products/domain/pos_category.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosCategory PosCategory::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosCategory category;
    category.id = r.text("id");
    category.storeId = r.optionalText("store_id");
    // No value means the category names no parent; whether the id exists or leads back to this
    // category is not checked.
    category.parentId = r.optionalText("parent_id");
    category.name = r.text("name");
    category.localizedName = r.stringMap("localized_name");
    category.slug = r.optionalText("slug");
    category.sortOrder = r.wholeNumber("sort_order", 0);
    return category;
}

// The keys are the names listed in visitFields, so a renamed field must change in both places or
// stored categories lose it.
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

PosCategory PosCategory::copyWith(const Changes& changes) const {
    PosCategory copy;
    copy.id = replaced(id, changes.id);
    copy.storeId = changes.storeId.applyTo(storeId);
    copy.parentId = changes.parentId.applyTo(parentId);
    copy.name = replaced(name, changes.name);
    // The whole map is replaced, not merged: changing a map of "en" and "pt" to one holding only
    // "en" drops "pt".
    copy.localizedName = replaced(localizedName, changes.localizedName);
    copy.slug = changes.slug.applyTo(slug);
    copy.sortOrder = replaced(sortOrder, changes.sortOrder);
    return copy;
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
