/*
 * Compiles the reorder suggestion table's template code once for the program.
 */
#include "database/tables/reorder_suggestion_snapshot_entries.h"

namespace nelvo::db {

template class Table<ReorderSuggestionSnapshotEntry>;

}  // namespace nelvo::db
