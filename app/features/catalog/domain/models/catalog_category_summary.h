#pragma once

#include "core/json/json.h"

#include <cstddef>
#include <string>
#include <vector>

namespace nelvo {

// A category of the global catalogue with its whole sub-tree, children in the service's order.
struct CatalogCategorySummary {
    std::string id{};
    std::string name{};
    std::vector<CatalogCategorySummary> children{};

    // Levels kept from the root down; the children below the deepest are dropped with a warning.
    static constexpr std::size_t kMaxDepth = 32;

    // Built from "children" alone ("parent_id" is not read). A child that is not an object throws
    // ModelDecodeError.
    static CatalogCategorySummary fromApi(const Json& json);
    bool operator==(const CatalogCategorySummary&) const = default;
};

}  // namespace nelvo
