#include "database/tables/document_lines_local_entries.h"

namespace nelvo::db {

template class Table<DocumentLinesLocalEntry>;

}  // namespace nelvo::db
