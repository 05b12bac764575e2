#pragma once

#include "database/core/table_registry.h"

#include <cstddef>

namespace nelvo::db {

// The product search index of one store kept between starts, inside the (encrypted) database: a
// head row naming the store, what the copy holds and its size, the copy itself in chunks, and the
// rows of the product table written since the copy was made, logged by triggers on every insert,
// update and delete of a product while there is a copy. A copy is read back with those rows read
// again; once more rows than kProductSearchSnapshotMaxChanges were written the triggers drop the
// copy, its chunks and the log, so a stale copy is never read and a full refresh does not log.
inline constexpr char kProductSearchSnapshotTable[] = "pos_product_search_snapshot";
inline constexpr char kProductSearchSnapshotChunksTable[] = "pos_product_search_snapshot_chunks";
inline constexpr char kProductSearchChangesTable[] = "pos_product_search_changes";
inline constexpr std::size_t kProductSearchSnapshotMaxChanges = 4096;

IndexSet productSearchSnapshotIndexSet();

}  // namespace nelvo::db
