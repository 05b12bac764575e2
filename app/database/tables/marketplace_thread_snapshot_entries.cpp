/*
 * Compiles Table for thread rows, the counterpart of the extern declaration.
 */
#include "database/tables/marketplace_thread_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceThreadSnapshotEntry>;

}  // namespace nelvo::db
