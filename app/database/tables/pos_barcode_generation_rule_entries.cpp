/*
 * Compiles the Table members for barcode generation rule rows.
 */
#include "database/tables/pos_barcode_generation_rule_entries.h"

namespace nelvo::db {

template class Table<PosBarcodeGenerationRuleEntry>;

}  // namespace nelvo::db
