/*
 * Holds the one compiled copy of the category table class.
 */
#include "database/tables/pos_category_entries.h"

namespace nelvo::db {

template class Table<PosCategoryEntry>;

}  // namespace nelvo::db
