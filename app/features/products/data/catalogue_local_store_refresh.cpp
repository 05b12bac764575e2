/*
 * Reads one store's product rows as light entries for a refresh to merge, stepping through a
 * single prepared query inside one database read. The variant and branch lists are passed on as
 * their stored JSON text, not parsed here.
 */
#include "database/schema/column_storage.h"
#include "features/products/data/catalogue_local_store.h"

namespace nelvo {

QCoro::Task<std::vector<CatalogRefreshLocalStock>> CatalogueLocalStore::readCatalogRefreshStock(
    std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Only the columns the merge reads: the rest of a row (most of its kilobyte and more) is
        // never decoded or copied.
        SqlStatement statement = connection.prepare(
            "SELECT id, store_id, last_synced_at, stock_on_hand, stock_threshold_low, stock_threshold_high, "
            "variants_json, branch_settings_json FROM pos_product_entries WHERE store_id = ?1");
        statement.bind(1, storeId);
        std::vector<CatalogRefreshLocalStock> stock;
        while (statement.step()) {
            CatalogRefreshLocalStock entry;
            // Column numbers start at 0 and follow the SELECT list, so a column added in its
            // middle shifts every later number here.
            entry.id = statement.columnText(0);
            entry.storeId = statement.columnText(1);
            // A null sync time, like a null high threshold below, leaves the entry's field as
            // constructed, so it is not mistaken for a stored 0.
            if (!statement.isNull(2)) {
                entry.lastSyncedAt = db::dateTimeFromStoredSeconds(statement.columnInt64(2));
            }
            entry.stockOnHand = statement.columnDouble(3);
            entry.stockThresholdLow = statement.columnDouble(4);
            if (!statement.isNull(5)) {
                entry.stockThresholdHigh = statement.columnDouble(5);
            }
            entry.variantsJson = statement.columnText(6);
            entry.branchSettingsJson = statement.columnText(7);
            stock.push_back(std::move(entry));
        }
        return stock;
    });
}

}  // namespace nelvo
