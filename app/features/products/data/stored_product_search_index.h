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
// Inside the caller's write: chunk `chunk` of `index`'s copy, the chunks written one write after
// another from the first. The first empties the last copy; the last (true) writes the head row,
// and from that write on the copy is read, as of the product rows stored then. Until then there is
// no copy: one cut short is never read, and the product writes meanwhile are not logged.
bool storeProductSearchIndexChunk(SqlConnection& connection, const std::string& storeId,
                                  const ProductSearchIndex& index, std::uint64_t chunk);
// Inside the caller's write: the chunks of a copy cut short, dropped.
void dropUnfinishedProductSearchIndex(SqlConnection& connection);

}  // namespace nelvo
