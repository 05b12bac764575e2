#pragma once

#include "features/products/data/product_search_index.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
// A copy is written a row at a time, each row its own write, so a read waiting for one waits a
// millisecond or two. The rows are cut from pieces of a whole number of rows, each piece the index
// walked once, on a helper thread: the database thread only writes.
inline constexpr std::size_t kStoredIndexRowBytes = std::size_t(256) << 10;
inline constexpr std::size_t kStoredIndexPieceBytes = 16 * kStoredIndexRowBytes;

// The bytes of piece `number` of `index`'s stored form (empty past its end). Any thread.
struct StoredIndexPiece {
    std::uint64_t number = 0;
    std::string bytes{};
    // The length of the whole form.
    std::uint64_t formBytes = 0;
};
StoredIndexPiece storedProductSearchIndexPiece(const ProductSearchIndex& index, std::uint64_t number);

// Inside the caller's write: row `row` of a copy, the rows written one write after another from
// the first. The first makes the last copy unreadable (its head row goes), and each row replaces
// the last copy's row of its number, so no write frees a whole copy at once. A copy cut short is
// never read; its rows wait for the next copy to replace them.
void storeProductSearchIndexRow(SqlConnection& connection, std::uint64_t row, std::string_view data);
// Inside the caller's write, after its last row: the rows beyond `rows` dropped and the head row
// written. From that write on the copy is read, as of the product rows stored then; the product
// writes before it are not logged.
void finishStoredProductSearchIndex(SqlConnection& connection, const std::string& storeId,
                                    ProductSearchIndex::Parts parts, std::uint64_t formBytes,
                                    std::uint64_t rows);

}  // namespace nelvo
