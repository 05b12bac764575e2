#include "database/tables/document_command_ack_entries.h"

namespace nelvo::db {

template class Table<DocumentCommandAckEntry>;

}  // namespace nelvo::db
