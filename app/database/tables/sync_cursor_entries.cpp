/*
 * Compiles the sync cursor table's template code once for the program.
 */
#include "database/tables/sync_cursor_entries.h"

namespace nelvo::db {

template class Table<SyncCursorEntry>;

}  // namespace nelvo::db
