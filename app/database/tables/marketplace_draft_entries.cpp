/*
 * Compiles Table for marketplace draft rows, matching the header's extern declaration.
 */
#include "database/tables/marketplace_draft_entries.h"

namespace nelvo::db {

template class Table<MarketplaceDraftEntry>;

}  // namespace nelvo::db
