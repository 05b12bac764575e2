/*
 * Compiles the sync outbox table's template code once for the program.
 */
#include "database/tables/sync_outbox_entries.h"

namespace nelvo::db {

template class Table<SyncOutboxEntry>;

}  // namespace nelvo::db
