#pragma once

#include "features/products/data/product_search_index.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace nelvo {

// One product search of one store: the products whose text contains the trimmed, lower-cased
// query, in name order.
struct ProductSearchRequest {
    std::string storeId{};
    std::string query{};
    bool includeInactive = false;
    // None or empty: every category.
    std::optional<std::string> categoryId{};
    // One product per catalogue identity, the best of its duplicates at the place of the first.
    bool deduplicate = true;
    // Only the product that stands for its identity in the whole catalogue, as the products page
    // lists them (see ProductSearchIndex::Filter::representativesOnly); `deduplicate` is then moot.
    bool representativesOnly = false;
    ProductSearchIndex::Text text = ProductSearchIndex::Text::haystack;
    std::size_t limit = std::numeric_limits<std::size_t>::max();

    // The index's filter for this search.
    ProductSearchIndex::Filter indexFilter() const;
};

}  // namespace nelvo
