#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "database/core/app_database.h"
#include "database/schema/query_watch.h"
#include "database/schema/table_change_notifier.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/inventory_movement_record.h"
#include "features/operations/domain/inventory_stock_display.h"
#include "features/operations/domain/operation_draft_record.h"
#include "features/operations/domain/purchase_records.h"
#include "features/operations/domain/reorder_suggestion_record.h"
#include "features/operations/domain/stock_transfer_record.h"
#include "features/operations/domain/supplier_record.h"
#include "features/products/products.h"

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nelvo {

class InventoryStockHeadWatch;
class InventoryStockRefreshWrite;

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
    using Records = InventoryStockRows;
    using CatalogRows = InventoryCatalogRows;
    using Watch = db::QueryWatch<Records>;
    using SuggestionWatch = db::QueryWatch<std::vector<ReorderSuggestionRecord>>;
    using MovementWatch = db::QueryWatch<std::vector<InventoryMovementRecord>>;
    using CatalogWatch = db::QueryWatch<CatalogRows>;

    using IdGenerator = std::function<std::string()>;

    // `newId` makes draft ids (version 4 UUIDs unless a test gives its own).
    explicit OperationsLocalDataSource(std::shared_ptr<AppDatabase> database,
                                       const Clock& clock = SystemClock::shared(), IdGenerator newId = {});

    // Emits the store's records at once and after every committed change of the snapshot table,
    // by status, then product name; a branch id of none or empty passes every branch. The watch
    // stops when the returned object is destroyed.
    std::unique_ptr<Watch> watchInventoryStocks(std::optional<std::string> branchId, std::string storeId,
                                                InventoryStockFilter filter,
                                                std::function<void(const Records&)> onData,
                                                std::function<void(std::exception_ptr)> onError = {});
    // The first `limit` records of that list, read without the rest (InventoryStockHeadWatch).
    std::unique_ptr<InventoryStockHeadWatch> watchInventoryStocksHead(
        std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
        std::size_t limit, std::function<void(const Records&)> onData,
        std::function<void(std::exception_ptr)> onError = {});

    // The store's catalogue as the stock list reads it (tracking flag, stock, low threshold and
    // the variants' figures), at once and after every committed change of the products. Only those
    // columns are read: a product's other kilobytes are never decoded.
    std::unique_ptr<CatalogWatch> watchInventoryCatalog(std::string storeId,
                                                        std::function<void(const CatalogRows&)> onData,
                                                        std::function<void(std::exception_ptr)> onError = {});
    static std::vector<InventoryCatalogVariant> inventoryCatalogVariants(std::string_view variantsJson);

    // The decoded payload of each of the store's rows by its trimmed product id (a later row of a
    // product replaces an earlier one; rows without a product id are left out).
    QCoro::Task<std::map<std::string, Json>> rawStockPayloadsByProductId(std::string storeId);

    // Every stored payload of the store, grouped by trimmed product id in stored order (rows
    // without a product id are left out); with `onlyProducts`, only those products' payloads are
    // decoded.
    QCoro::Task<std::map<std::string, std::vector<Json>>> stockPayloadsByProductId(
        std::string storeId, std::optional<std::set<std::string>> onlyProducts = std::nullopt);

    // The full refresh of one fetched scope, in one serialized transaction: the scope's stored rows
    // give way to one row per payload. A payload that is not an object fails the whole refresh
    // before anything is written; a repeated row id keeps its last payload.
    QCoro::Task<void> replaceInventoryStocks(db::InventoryStockScope scope, std::vector<Json> payloads);
    // The same refresh written as its pages arrive.
    std::unique_ptr<InventoryStockRefreshWrite> inventoryStockRefresh(db::InventoryStockScope scope) const;

    // One stock row of the service written over the stored row of its id, with its reorder
    // suggestion brought in step, in one write.
    QCoro::Task<void> upsertInventoryStock(Json payload);
    // The rows of an incremental pull, one write each in list order; rows already written stay
    // when a later one fails.
    QCoro::Task<void> upsertInventoryStocksDelta(std::vector<Json> payloads);

    // The store's suggestions, by status, then the largest order first; the store's movements,
    // newest first (undated ones last). A branch or product of none or empty passes every one.
    std::unique_ptr<SuggestionWatch> watchReorderSuggestions(
        std::optional<std::string> branchId, std::string storeId,
        std::function<void(const std::vector<ReorderSuggestionRecord>&)> onData,
        std::function<void(std::exception_ptr)> onError = {});
    std::unique_ptr<MovementWatch> watchInventoryMovements(
        std::optional<std::string> branchId, std::string storeId, std::optional<std::string> productId,
        std::function<void(const std::vector<InventoryMovementRecord>&)> onData,
        std::function<void(std::exception_ptr)> onError = {});
    // The store's rows give way to the fetched ones in one transaction (a repeated id keeps its last
    // object); movements recorded on this device go with them, the service's list holds them by now.
    QCoro::Task<void> replaceReorderSuggestions(std::string storeId, std::vector<Json> suggestions);
    QCoro::Task<void> replaceInventoryMovements(std::string storeId, std::vector<Json> movements);
    // The branches of every store give way to the fetched list.
    QCoro::Task<void> replaceBranches(std::vector<Json> branches);
    // By name, one option per id.
    QCoro::Task<std::vector<BranchOption>> readBranches(std::string storeId);

    // The table row of one stock payload, filled from the payload alone and stamped `now`.
    static db::InventorySnapshotEntriesCompanion stockRowFromPayload(const Json& payload,
                                                                     const DateTime& now);
    // One row per payload; a payload that is not an object fails them all.
    static std::vector<db::InventorySnapshotEntriesCompanion> stockRowsFromPayloads(
        const std::vector<Json>& payloads, const DateTime& now);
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

    // ---- purchasing, supplier and transfer snapshots. Reads parse every stored object again, then
    // keep the records of the branch (none or empty: every branch) whose search fields, joined
    // with blanks, contain the trimmed search in any case. Orders come newest "ordered_at" first,
    // entries newest "issued_at" first, returns and transfers newest written first; undated rows
    // last. A stored payload that is not an object fails the read.
    QCoro::Task<std::vector<PurchaseOrderRecord>> readPurchaseOrders(std::optional<std::string> branchId,
                                                                     std::string search, std::string storeId);
    QCoro::Task<std::vector<PurchaseEntryRecord>> readPurchaseEntries(std::optional<std::string> branchId,
                                                                      std::string search,
                                                                      std::string storeId);
    QCoro::Task<std::vector<PurchaseReturnRecord>> readPurchaseReturns(std::optional<std::string> branchId,
                                                                       std::string search,
                                                                       std::string storeId);
    QCoro::Task<std::vector<StockTransferRecord>> readTransfers(std::string search, std::string storeId);
    // By name; inactive suppliers only with `includeInactive`.
    QCoro::Task<std::vector<SupplierRecord>> readSuppliers(bool includeInactive, std::string search);

    // A refresh of one store's list, in one transaction: the store's rows (of every branch, and
    // only that store's) give way to one row per fetched object, an object without "store_id"
    // stored under `storeId`. Objects that are not objects, or two with one id, fail it whole and
    // leave the stored rows as they were.
    QCoro::Task<void> replacePurchaseOrders(std::string storeId, std::vector<Json> objects);
    QCoro::Task<void> replacePurchaseEntries(std::string storeId, std::vector<Json> objects);
    QCoro::Task<void> replacePurchaseReturns(std::string storeId, std::vector<Json> objects);
    QCoro::Task<void> replaceTransfers(std::string storeId, std::vector<Json> objects);
    // Suppliers belong to no store: the whole list is replaced.
    QCoro::Task<void> replaceSuppliers(std::vector<Json> objects);

    // One document the service returned, written over the stored row of its id (an object without
    // "store_id" is stored under empty text and shows in no store's list).
    QCoro::Task<void> upsertPurchaseOrder(Json object);
    QCoro::Task<void> upsertPurchaseEntry(Json object);
    QCoro::Task<void> upsertPurchaseReturn(Json object);
    QCoro::Task<void> upsertTransfer(Json object);
    QCoro::Task<void> upsertSupplier(Json object);

    // ---- drafts: creates kept on this device.
    QCoro::Task<OperationDraftRecord> saveDraft(std::optional<std::string> branchId, Json payload,
                                                std::string title, std::string type);
    // Newest first; only drafts of `type` when one is given.
    QCoro::Task<std::vector<OperationDraftRecord>> readDrafts(std::optional<std::string> type);
    // Deleting a draft that is not there does nothing.
    QCoro::Task<void> deleteDraft(std::string draftId);

    // The filter of a watch on one record.
    static bool passes(const InventoryStockRecord& record, const std::optional<std::string>& branchId,
                       const InventoryStockFilter& filter);

private:
    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    IdGenerator newId_;
    std::unique_ptr<db::TableChangeNotifier> notifier_;
};

}  // namespace nelvo
