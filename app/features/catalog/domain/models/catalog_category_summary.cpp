#include "features/catalog/domain/models/catalog_category_summary.h"

#include "core/json/simd_json_values.h"
#include "features/catalog/domain/models/catalog_list_reading.h"
#include "features/pos_core/domain/model_decode_error.h"
#include "features/pos_core/domain/service_json_reader.h"

#include <cstddef>
#include <string>

namespace nelvo {

namespace {

constexpr char kModel[] = "CatalogCategorySummary";

// How many categories of the tree being read enclose the current one, on this thread.
thread_local std::size_t levelsOpen = 0;

struct LevelGuard {
    LevelGuard() { ++levelsOpen; }
    ~LevelGuard() { --levelsOpen; }
    LevelGuard(const LevelGuard&) = delete;
    LevelGuard& operator=(const LevelGuard&) = delete;
};

}  // namespace

CatalogCategorySummary CatalogCategorySummary::fromApi(const Json& json) {
    // Each level is one call deeper: a tree deeper than any parsed answer may nest is refused
    // rather than left to exhaust the stack.
    const LevelGuard level;
    if (levelsOpen > simd_json::kMaxDepth) {
        throw ModelDecodeError(kModel, "children",
                               "nested deeper than " + std::to_string(simd_json::kMaxDepth));
    }
    const ServiceJsonReader r(json, kModel);
    CatalogCategorySummary category;
    category.id = r.text("id");
    category.name = r.text("name");
    category.children = catalog_reading::objectList<CatalogCategorySummary>(r.record(), "children", kModel);
    return category;
}

}  // namespace nelvo
