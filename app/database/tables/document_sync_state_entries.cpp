#include "database/tables/document_sync_state_entries.h"

namespace nelvo::db {

template class Table<DocumentSyncStateEntry>;

}  // namespace nelvo::db
