/*
 * Supplies the Table instantiation for listings that the header declares extern.
 */
#include "database/tables/marketplace_listing_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceListingSnapshotEntry>;

}  // namespace nelvo::db
