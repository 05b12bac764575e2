#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "database/core/sql_connection.h"
#include "database/schema/app_database_base.h"
#include "database/tables/branch_snapshot_entries.h"
#include "database/tables/inventory_movement_snapshot_entries.h"
#include "database/tables/reorder_suggestion_snapshot_entries.h"

#include <string>

namespace nelvo {

// The stored rows of movements, suggestions and branches: index columns copied out of the object,
// the whole object as payload_json, stamped `now`. A movement without "store_id" belongs to the
// store it was fetched for (`storeId`).
db::InventoryMovementSnapshotEntriesCompanion inventoryMovementRow(const Json& movement,
                                                                   const std::string& storeId,
                                                                   const DateTime& now);
db::ReorderSuggestionSnapshotEntriesCompanion reorderSuggestionRow(const Json& suggestion,
                                                                   const std::string& storeId,
                                                                   const DateTime& now);
db::BranchSnapshotEntriesCompanion branchRow(const Json& branch, const DateTime& now);

// Brings the reorder suggestion of one stock row in step with the row's payload, inside the write
// that changed the row: a low row gets its locally derived suggestion, any other row loses its
// suggestion. A row without id, store or branch leaves the suggestions alone.
void syncReorderSuggestionForStock(SqlConnection& connection, const db::AppDatabaseBase& tables,
                                   const Json& stockPayload, const DateTime& now);

}  // namespace nelvo
