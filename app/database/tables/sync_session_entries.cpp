/*
 * Compiles the sync session table's template code once for the program.
 */
#include "database/tables/sync_session_entries.h"

namespace nelvo::db {

template class Table<SyncSessionEntry>;

}  // namespace nelvo::db
