#pragma once

#include "database/core/table_registry.h"

#include <string_view>

namespace nelvo::db {

// The texts a sale's statuses are searched in (its status and sync status joined by a blank,
// lower-cased by SQLite like the search text), each with the number of a store's sales that carry
// it, in `kSaleStatusTextsView`, kept by triggers on every write of a sale. A search that no text
// of the store holds cannot match a sale by its statuses, which the period index does not hold:
// knowing that from these few rows spares the search a look at every sale's row. A file without the
// triggers has its texts counted again from the sales before they are made.
std::string_view saleStatusSearchText();

// The view of the status texts among the sale counts.
inline constexpr char kSaleStatusTextsView[] = "pos_sale_counts_by_status";
IndexSet saleStatusTextsIndexSet();

}  // namespace nelvo::db
