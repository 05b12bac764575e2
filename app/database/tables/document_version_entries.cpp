#include "database/tables/document_version_entries.h"

namespace nelvo::db {

template class Table<DocumentVersionEntry>;

}  // namespace nelvo::db
