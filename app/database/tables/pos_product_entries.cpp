/*
 * Holds the one compiled copy of the product table class.
 */
#include "database/tables/pos_product_entries.h"

namespace nelvo::db {

template class Table<PosProductEntry>;

}  // namespace nelvo::db
