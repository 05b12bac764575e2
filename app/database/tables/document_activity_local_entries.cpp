/*
 * Holds the one explicit instantiation that the header's `extern template` relies on.
 */
#include "database/tables/document_activity_local_entries.h"

namespace nelvo::db {

template class Table<DocumentActivityLocalEntry>;

}  // namespace nelvo::db
