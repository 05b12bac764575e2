/*
 * Holds the one compiled copy of the print profile table class.
 */
#include "database/tables/print_profile_entries.h"

namespace nelvo::db {

template class Table<PrintProfileEntry>;

}  // namespace nelvo::db
