/*
 * Decodes a category and its sub-tree from the service's JSON by recursion, one readLevel call per
 * category. fromApi starts at level 1, and each child is read one level deeper until the depth
 * limit. A malformed child fails the whole tree with a JsonDecodeError, so callers never get a
 * partly decoded one.
 */
#include "features/catalog/domain/models/catalog_category_summary.h"
#include "features/catalog/domain/models/catalog_category_depth.h"

#include "core/json/json_decode_error.h"
#include "core/json/service_json_reader.h"
#include "core/logging/nelvo_logger.h"

#include <cstddef>
#include <string>
#include <vector>

namespace nelvo {

namespace {

constexpr char kModel[] = "CatalogCategorySummary";

const NelvoLogger& categoryLogger() {
    static const NelvoLogger logger("catalog");
    return logger;
}

// Declared ahead because fromApi calls it before its definition below.
CatalogCategorySummary readLevel(const Json& json, std::size_t depth);

}  // namespace

CatalogCategorySummary CatalogCategorySummary::fromApi(const Json& json) {
    return readLevel(json, 1);
}

namespace {

// One level of the tree. Below the deepest kept level the children are dropped, so a hostile or
// broken tree can neither exhaust the stack here nor in every screen that walks the tree.
CatalogCategorySummary readLevel(const Json& json, std::size_t depth) {
    const ServiceJsonReader r(json, kModel);
    CatalogCategorySummary category;
    category.id = r.text("id");
    category.name = r.text("name");
    // The root counts as level 1, so a category at level 32 is kept with no children. Its
    // "children" value is not validated; a non-empty list there only logs the warning.
    if (depth >= kCatalogCategoryMaxDepth) {
        const auto children = r.record().find("children");
        if (children != r.record().end() && children->is_array() && !children->empty()) {
            categoryLogger().warning("catalog_category_tree_cut",
                                     Json{{"category_id", category.id}, {"levels_kept", depth}});
        }
        return category;
    }
    const auto found = r.record().find("children");
    // An absent or null list means a leaf, while any other value that is not a list is an error.
    if (found == r.record().end() || found->is_null()) {
        return category;
    }
    if (!found->is_array()) {
        throw JsonDecodeError(kModel, "children", "expected a list");
    }
    category.children.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Json& element = (*found)[i];
        const std::string path = "children[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            throw JsonDecodeError(kModel, path, "expected an object");
        }
        try {
            category.children.push_back(readLevel(element, depth + 1));
        } catch (const JsonDecodeError& error) {
            // Each level adds its own index while the error travels up, so the path can lead from
            // the root to the bad record.
            throw error.nestedIn(kModel, path);
        }
    }
    return category;
}

}  // namespace

}  // namespace nelvo
