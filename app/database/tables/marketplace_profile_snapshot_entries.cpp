/*
 * Compiles Table for the shop's own profile row, once only.
 */
#include "database/tables/marketplace_profile_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceProfileSnapshotEntry>;

}  // namespace nelvo::db
