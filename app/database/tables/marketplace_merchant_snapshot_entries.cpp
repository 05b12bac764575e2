/*
 * Compiles the Table members for merchant rows in this one place.
 */
#include "database/tables/marketplace_merchant_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceMerchantSnapshotEntry>;

}  // namespace nelvo::db
