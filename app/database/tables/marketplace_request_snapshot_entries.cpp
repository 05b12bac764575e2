/*
 * Compiles the Table members for request rows for all including files.
 */
#include "database/tables/marketplace_request_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceRequestSnapshotEntry>;

}  // namespace nelvo::db
