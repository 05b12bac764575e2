#include "database/tables/document_command_outbox_entries.h"

namespace nelvo::db {

template class Table<DocumentCommandOutboxEntry>;

}  // namespace nelvo::db
