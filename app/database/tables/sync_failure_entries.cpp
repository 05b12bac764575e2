/*
 * Compiles the sync failure table's template code once for the program.
 */
#include "database/tables/sync_failure_entries.h"

namespace nelvo::db {

template class Table<SyncFailureEntry>;

}  // namespace nelvo::db
