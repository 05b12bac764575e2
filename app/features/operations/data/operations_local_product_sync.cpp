/*
 * Carries a changed product into the stock rows stored for it. The rows are collected first; then
 * each gets a new payload and new product columns, is stored again and has its reorder suggestion
 * brought in line. All of it runs in one serialized write and with one timestamp.
 */
#include "features/operations/data/inventory_activity_rows.h"

#include "core/json/json_text.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/stock_row_rewrite.h"

#include "core/json/json_api_read.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "features/operations/domain/inventory_product_sync.h"

namespace nelvo {
using db::InventorySnapshotEntry;

QCoro::Task<void> OperationsLocalDataSource::syncInventorySnapshotWithProduct(PosProduct product) {
    const DateTime now = DateTime::now(clock_);
    QCoro::Task<void> writing = database_->serializedWrite([&](SqlConnection& connection) {
        const auto& table = database_->inventorySnapshotEntries();
        std::vector<InventorySnapshotEntry> stored;
        table.selectEach(connection, db::eq(&InventorySnapshotEntry::storeProductId, product.id), {}, {},
                         [&](InventorySnapshotEntry&& row) { stored.push_back(std::move(row)); });
        // A product without a stored stock row changes nothing here; no row is created for it.
        if (stored.empty()) {
            return;
        }
        const InventoryProductSync sync(product);
        for (InventorySnapshotEntry& row : stored) {
            // The payload has to be built before row.categoryName is overwritten below, because
            // the stored category name is one of its inputs. Text that does not parse goes in as a
            // null Json.
            const Json payload =
                sync.syncedPayload(tryParseJson(row.payloadJson).value_or(Json()), row.categoryName);
            row.productName = product.name;
            row.sku = product.sku;
            row.barcode = product.primaryBarcode;
            row.categoryName = json_api::optionalText(payload["product"], "category_name");
            rewriteStockRowFromPayload(row, payload, now);
            table.upsert(connection, row);
            syncReorderSuggestionForStock(connection, *database_, payload, now);
        }
    });
    co_await std::move(writing);
}

}  // namespace nelvo
