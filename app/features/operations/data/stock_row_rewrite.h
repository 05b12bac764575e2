#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "database/tables/inventory_snapshot_entries.h"

namespace nelvo {

// A stored stock row brought in line with its changed payload: the status (the stored one when the
// payload has none), quantities and levels copied from it, the payload kept, stamped `now` and
// marked synced. Ids and names stay as the caller leaves them.
void rewriteStockRowFromPayload(db::InventorySnapshotEntry& row, const Json& payload, const DateTime& now);

// The same columns alone, for an update of a stored row whose ids and names stay: the indexes of
// the columns it leaves out are not rewritten.
db::InventorySnapshotEntriesCompanion stockFiguresFromPayload(const Json& payload, const DateTime& now);

}  // namespace nelvo
