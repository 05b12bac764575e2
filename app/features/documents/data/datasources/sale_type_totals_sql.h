#pragma once

#include "database/core/table_registry.h"

namespace nelvo {

// The view of the sale counts the documents summary counts sales from: one row per store and per combination
// of what decides a sale's document type and whether anything is due on it (the service payload's type,
// whether it has a service invoice id and an invoice number, whether its due total reaches one
// minor unit), with the number of sales of that combination. Triggers on the sales table keep
// them, so the summary reads a handful of rows instead of every sale; a file whose triggers are missing
// is counted again from its sales when it opens.
inline constexpr char kSaleTypeTotalsTable[] = "pos_sale_counts_by_type";
IndexSet saleTypeTotalsIndexSet();

}  // namespace nelvo
