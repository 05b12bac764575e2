/*
 * Holds the one compiled copy of the barcode label template table class.
 */
#include "database/tables/pos_barcode_label_template_entries.h"

namespace nelvo::db {

template class Table<PosBarcodeLabelTemplateEntry>;

}  // namespace nelvo::db
