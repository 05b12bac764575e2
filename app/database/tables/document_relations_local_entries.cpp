#include "database/tables/document_relations_local_entries.h"

namespace nelvo::db {

template class Table<DocumentRelationsLocalEntry>;

}  // namespace nelvo::db
