/*
 * Holds the one compiled copy of the customer table class.
 */
#include "database/tables/pos_customer_entries.h"

namespace nelvo::db {

template class Table<PosCustomerEntry>;

}  // namespace nelvo::db
