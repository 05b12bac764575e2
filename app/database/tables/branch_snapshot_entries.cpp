/*
 * Holds the one explicit instantiation that the header's `extern template` relies on.
 */
#include "database/tables/branch_snapshot_entries.h"

namespace nelvo::db {

template class Table<BranchSnapshotEntry>;

}  // namespace nelvo::db
