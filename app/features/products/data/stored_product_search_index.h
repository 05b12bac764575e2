#pragma once

#include "features/products/data/product_search_index.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class SqlConnection;

// A store's search index as the database keeps it between starts (db::productSearchSnapshotIndexSet).
struct StoredProductSearchIndex {
    ProductSearchIndex index;
    // The product rows written since the copy was made, sorted: what it must be patched with.
    std::vector<std::int64_t> changedRowids;
};

// The copy of `storeId`'s index, if there is one holding `parts` or more that reads back whole.
std::optional<StoredProductSearchIndex> readStoredProductSearchIndex(SqlConnection& connection,
                                                                     const std::string& storeId,
                                                                     ProductSearchIndex::Parts parts);
// Inside the caller's write: `index` becomes the copy, as of the product rows stored now.
void storeProductSearchIndex(SqlConnection& connection, const std::string& storeId,
                             const ProductSearchIndex& index);

}  // namespace nelvo
