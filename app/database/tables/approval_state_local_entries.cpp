/*
 * Holds the one explicit instantiation that the header's `extern template` relies on.
 */
#include "database/tables/approval_state_local_entries.h"

namespace nelvo::db {

template class Table<ApprovalStateLocalEntry>;

}  // namespace nelvo::db
