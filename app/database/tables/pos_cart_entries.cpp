/*
 * Holds the one compiled copy of the cart table class.
 */
#include "database/tables/pos_cart_entries.h"

namespace nelvo::db {

template class Table<PosCartEntry>;

}  // namespace nelvo::db
