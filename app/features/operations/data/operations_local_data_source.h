#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "database/core/app_database.h"
#include "database/schema/query_watch.h"
#include "database/schema/table_change_notifier.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "features/operations/domain/inventory_stock_record.h"
#include "features/pos_core/domain/pos_product.h"

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// Which stock rows of a store a watch passes on.
struct InventoryStockFilter {
    bool lowOnly = false;
    bool outOfStockOnly = false;
    std::string query{};
};

// The local inventory snapshot of the operations data: the branch stock rows kept for the sale
// screen and the stock pages.
class OperationsLocalDataSource {
public:
    using Records = std::vector<InventoryStockRecord>;
    using Watch = db::QueryWatch<Records>;

    explicit OperationsLocalDataSource(std::shared_ptr<AppDatabase> database,
                                       const Clock& clock = SystemClock::shared());

    // Emits the store's records at once and after every committed change of the snapshot table,
    // by status, then product name; a branch id of none or empty passes every branch. The watch
    // stops when the returned object is destroyed.
    std::unique_ptr<Watch> watchInventoryStocks(std::optional<std::string> branchId, std::string storeId,
                                                InventoryStockFilter filter,
                                                std::function<void(const Records&)> onData,
                                                std::function<void(std::exception_ptr)> onError = {});

    // The decoded payload of each of the store's rows by its trimmed product id (a later row of a
    // product replaces an earlier one; rows without a product id are left out).
    QCoro::Task<std::map<std::string, Json>> rawStockPayloadsByProductId(std::string storeId);

    // Every stored payload of the store, grouped by trimmed product id in stored order (rows
    // without a product id are left out).
    QCoro::Task<std::map<std::string, std::vector<Json>>> stockPayloadsByProductId(std::string storeId);

    // The full refresh of one fetched scope, in one serialized transaction: the scope's stored rows
    // give way to one row per payload. A payload that is not an object fails the whole refresh
    // before anything is written; a repeated row id keeps its last payload.
    QCoro::Task<void> replaceInventoryStocks(db::InventoryStockScope scope, std::vector<Json> payloads);

    // The table row of one stock payload, filled from the payload alone and stamped `now`.
    static db::InventorySnapshotEntriesCompanion stockRowFromPayload(const Json& payload,
                                                                     const DateTime& now);
    // A stock change made on this device for one store and branch ("store_id", "branch_id",
    // "adjustment_type", "occurred_at", "lines" of "store_product_id", "store_product_variant_id"
    // and "base_quantity"), in one write: each line changes its product's product-level row of the
    // branch and, for a variant, that variant's row. "decrease", "correction_decrease", "damaged"
    // and "lost" lower the on-hand figure (not floored: the shelf may be short), other types raise
    // it. A row whose stored last movement is not before "occurred_at" already holds the change
    // and keeps its figures. Nothing happens without both ids or lines, or when the branch has no
    // rows.
    QCoro::Task<void> applyInventoryAdjustment(Json adjustment);
    // After a product save, in one write: every stored row of the product, in any store or branch,
    // takes the saved stock (its variant's, else the product's), cost, names and codes. A stored
    // payload that is not an object fails the whole write: no row is left half-synced.
    QCoro::Task<void> syncInventorySnapshotWithProduct(PosProduct product);

    // The filter of a watch on one record.
    static bool passes(const InventoryStockRecord& record, const std::optional<std::string>& branchId,
                       const InventoryStockFilter& filter);

private:
    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    std::unique_ptr<db::TableChangeNotifier> notifier_;
};

}  // namespace nelvo
