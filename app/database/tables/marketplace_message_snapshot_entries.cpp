/*
 * Compiles Table for message rows, as the header's extern line requires.
 */
#include "database/tables/marketplace_message_snapshot_entries.h"

namespace nelvo::db {

template class Table<MarketplaceMessageSnapshotEntry>;

}  // namespace nelvo::db
