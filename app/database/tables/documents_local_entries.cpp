#include "database/tables/documents_local_entries.h"

namespace nelvo::db {

template class Table<DocumentsLocalEntry>;

}  // namespace nelvo::db
