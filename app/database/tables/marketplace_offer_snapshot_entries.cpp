/*
 * Supplies the compiled Table code for offer rows to the linker.
 */
#include "database/tables/marketplace_offer_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceOfferSnapshotEntry>;

}  // namespace nelvo::db
