#include "database/tables/document_server_identity_entries.h"

namespace nelvo::db {

template class Table<DocumentServerIdentityEntry>;

}  // namespace nelvo::db
