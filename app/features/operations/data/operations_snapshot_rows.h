#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "database/tables/purchase_entry_snapshot_entries.h"
#include "database/tables/purchase_order_snapshot_entries.h"
#include "database/tables/purchase_return_snapshot_entries.h"
#include "database/tables/stock_transfer_snapshot_entries.h"
#include "database/tables/supplier_snapshot_entries.h"

#include <string>

namespace nelvo {

// The snapshot row of one service object: its index columns copied out of the object, the whole
// object as payload_json, stamped `now` and "synced". A document without "store_id" is stored
// under `storeId` (the store of the refresh; an upsert passes empty text).
db::PurchaseOrderSnapshotEntriesCompanion purchaseOrderRow(const Json& object, const std::string& storeId,
                                                           const DateTime& now);
db::PurchaseEntrySnapshotEntriesCompanion purchaseEntryRow(const Json& object, const std::string& storeId,
                                                           const DateTime& now);
db::PurchaseReturnSnapshotEntriesCompanion purchaseReturnRow(const Json& object, const std::string& storeId,
                                                             const DateTime& now);
db::StockTransferSnapshotEntriesCompanion stockTransferRow(const Json& object, const std::string& storeId,
                                                           const DateTime& now);
db::SupplierSnapshotEntriesCompanion supplierRow(const Json& object, const DateTime& now);

}  // namespace nelvo
