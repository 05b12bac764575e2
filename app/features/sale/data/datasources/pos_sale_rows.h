#pragma once

#include "core/time/date_time.h"
#include "database/tables/pos_sale_entries.h"
#include "features/sale/domain/pos_sale_record.h"

namespace nelvo {

// The whole row of a sale, every column from the record, so a later write under the same local id
// replaces all of it and the copies beside `sale_json` never drift from it. `now` stamps
// `created_at`, and `sold_at` when the record has no sale time.
// `sale_json` leaves out the payload, which `remote_payload_json` holds.
db::PosSaleEntriesCompanion saleToCompanion(const PosSaleRecord& sale, const DateTime& now);

// The record of a row, its payload from `remote_payload_json` when `sale_json` has none (rows
// written before the payload left it hold their own). Throws JsonDecodeError or JsonDecodeError
// when a column does not hold what was written.
PosSaleRecord saleFromEntry(const db::PosSaleEntry& row);

}  // namespace nelvo
