#pragma once

#include "core/json/json.h"

#include <string>
#include <vector>

namespace nelvo {

// A category of the global catalogue with its whole sub-tree, children in the service's order.
struct CatalogCategorySummary {
    std::string id{};
    std::string name{};
    std::vector<CatalogCategorySummary> children{};

    // Built from "children" alone ("parent_id" is not read). A child that is not an object throws
    // JsonDecodeError.
    static CatalogCategorySummary fromApi(const Json& json);
    bool operator==(const CatalogCategorySummary&) const = default;
};

}  // namespace nelvo
