#pragma once

#include "core/session/app_session.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/operations/data/inventory_stock_list.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/domain/inventory_count_records.h"
#include "features/products/products.h"
#include "features/sync/sync.h"

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nelvo {

class SyncBookkeeping;

// What the full inventory refresh reads besides the operations data: the store's catalogue
// products (inactive ones too) and the product ids of sales not yet sent.
struct OperationsRefreshSources {
    std::shared_ptr<OperationsRemoteDataSource> remote;
    // The catalogue products of these ids (inactive ones too); ids it does not hold are left out.
    std::function<QCoro::Task<std::vector<PosProduct>>(std::vector<std::string> productIds)>
        catalogueProducts;
    std::function<QCoro::Task<std::set<std::string>>()> pendingSaleProductIds;
    // The sale side's copy of one product, fetched again after a receipt or a transfer moved its
    // stock.
    std::function<QCoro::Task<void>(std::string productId)> refreshProduct;
    // The sync protocol's incremental pull, and the store of its cursors.
    std::function<QCoro::Task<std::optional<SyncPullResult>>(SyncPullRequest)> pull;
    std::shared_ptr<SyncBookkeeping> cursors;
    // Told after the stock changed (the home-screen summary follows it); its failures are ignored.
    std::function<QCoro::Task<void>()> inventoryChanged;
    const Clock* clock = &SystemClock::shared();
};

class OperationsRepository {
public:
    explicit OperationsRepository(std::shared_ptr<OperationsLocalDataSource> local,
                                  OperationsRefreshSources refresh = {})
        : local_(std::move(local)), refresh_(std::move(refresh)) {}

    std::unique_ptr<OperationsLocalDataSource::CatalogWatch> watchInventoryCatalog(
        std::string storeId, std::function<void(const OperationsLocalDataSource::CatalogRows&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchInventoryCatalog(std::move(storeId), std::move(onData), std::move(onError));
    }
    std::unique_ptr<OperationsLocalDataSource::Watch> watchInventoryStocks(
        std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
        std::function<void(const OperationsLocalDataSource::Records&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchInventoryStocks(std::move(branchId), std::move(storeId), std::move(filter),
                                            std::move(onData), std::move(onError));
    }
    std::unique_ptr<InventoryStockHeadWatch> watchInventoryStocksHead(
        std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
        std::size_t limit, std::function<void(const OperationsLocalDataSource::Records&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchInventoryStocksHead(std::move(branchId), std::move(storeId), std::move(filter),
                                                limit, std::move(onData), std::move(onError));
    }

    std::unique_ptr<OperationsLocalDataSource::SuggestionWatch> watchReorderSuggestions(
        std::optional<std::string> branchId, std::string storeId,
        std::function<void(const std::vector<ReorderSuggestionRecord>&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchReorderSuggestions(std::move(branchId), std::move(storeId), std::move(onData),
                                               std::move(onError));
    }
    std::unique_ptr<OperationsLocalDataSource::MovementWatch> watchInventoryMovements(
        std::optional<std::string> branchId, std::string storeId, std::optional<std::string> productId,
        std::function<void(const std::vector<InventoryMovementRecord>&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchInventoryMovements(std::move(branchId), std::move(storeId), std::move(productId),
                                               std::move(onData), std::move(onError));
    }
    QCoro::Task<std::vector<BranchOption>> branches(std::string storeId) {
        return local_->readBranches(std::move(storeId));
    }

    // The operations module of a heavy sync pass, for the session's store: branches, suppliers,
    // the stock (incrementally when the service answers the pull, else in full), purchases of every
    // branch and transfers. Only the incremental pull is forgiven: any other failure ends the
    // module there. A session without a store does nothing.
    QCoro::Task<void> syncImplementedModules(AppSession session);
    // Up to 20 pulls of the "inventory" resource from the stored cursor on; rows of products with
    // unsent sales are left out. True when at least one pull was answered.
    QCoro::Task<bool> syncInventoryDelta(AppSession session, std::string storeId);
    // Movements and reorder suggestions, both fetched before either is replaced.
    QCoro::Task<void> bootstrapInventoryActivity(std::optional<std::string> branchId, std::string storeId);
    QCoro::Task<void> bootstrapBranches(std::string storeId);

    // A stock adjustment sent to the service, then the branch's stock refreshed (best effort) and
    // the adjustment applied to the local rows, which leaves rows the refresh brought up to date as
    // they are and records the movements.
    QCoro::Task<void> createAdjustment(std::string branchId, Json request, std::string storeId);
    // The thresholds of one stock row on the service; the returned row replaces the stored one.
    QCoro::Task<InventoryStockRecord> updateThresholds(Json thresholds, std::string stockId);
    // The request as applied locally: the answer's keys (and each answer line's) over the request's,
    // the ids and the time filled in from the arguments when neither holds them.
    static Json localAdjustmentPayloadForMutation(const std::string& branchId, const Json& request,
                                                  const Json& answer, const std::string& storeId,
                                                  const DateTime& now);

    // ---- stock-take and inventory insights: straight from the service, nothing kept. A branch of
    // none or empty means every branch of the store.
    QCoro::Task<std::vector<InventoryCountSessionRecord>> inventoryCountSessions(
        std::optional<std::string> branchId, std::string search, std::optional<std::string> status,
        std::string storeId);
    QCoro::Task<InventoryCountSessionRecord> inventoryCountSession(std::string sessionId);
    QCoro::Task<InventoryCountReportRecord> inventoryCountReport(std::string sessionId);
    QCoro::Task<InventoryCountDashboardRecord> inventoryCountDashboard(std::optional<std::string> branchId,
                                                                       std::string storeId);
    QCoro::Task<std::vector<InventoryAdjustmentRecord>> inventoryAdjustments(
        std::optional<std::string> branchId, std::string search, std::string storeId);
    QCoro::Task<std::vector<InventoryAlertRecord>> inventoryAlerts(std::optional<std::string> branchId,
                                                                   std::string status, std::string storeId);
    QCoro::Task<Json> inventoryAnalytics(std::optional<std::string> branchId, std::string storeId);
    QCoro::Task<Json> inventoryProductInsights(std::string branchId, std::string productId,
                                               std::string storeId);
    QCoro::Task<std::vector<InventoryWarehouseRecord>> inventoryWarehouses(
        std::optional<std::string> branchId, std::string storeId);
    QCoro::Task<InventoryCountSessionRecord> createInventoryCountSession(Json payload);
    QCoro::Task<InventoryCountSessionRecord> updateInventoryCountSession(std::string sessionId, Json payload);
    // The whole session as answered, not the line.
    QCoro::Task<InventoryCountSessionRecord> updateInventoryCountLine(std::string sessionId,
                                                                      std::string lineId, Json payload);
    QCoro::Task<InventoryCountScanResult> scanInventoryCountSession(std::string sessionId, Json payload);
    // "cancel" or "reject".
    QCoro::Task<InventoryCountSessionRecord> decideInventoryCountSession(std::string sessionId,
                                                                         std::string decision,
                                                                         std::string reason);
    QCoro::Task<InventoryCountSessionRecord> completeInventoryCountSession(std::string sessionId);
    // The service posts the session's adjustments; then the local stock of `branchId`, the counted
    // products and the home-screen summary follow, best effort: once the service approved, the
    // approval succeeds.
    QCoro::Task<InventoryCountSessionRecord> approveInventoryCountSession(std::string sessionId,
                                                                          std::optional<std::string> branchId,
                                                                          Json payload, std::string storeId);

    // The full stock refresh of a store (of one branch when `branchId` is not empty): every page of
    // the service's stock rows, the catalogue's figures laid over them, the stored rows of products
    // with unsent sales kept, then the fetched scope replaced. Nothing is written unless every page
    // arrived. Movements and suggestions follow.
    QCoro::Task<void> bootstrapInventory(std::optional<std::string> branchId, std::string storeId);

    // ---- purchasing, supplier and transfer lists, read from the local snapshots.
    QCoro::Task<std::vector<PurchaseOrderRecord>> purchaseOrders(std::optional<std::string> branchId,
                                                                 std::string search, std::string storeId) {
        return local_->readPurchaseOrders(std::move(branchId), std::move(search), std::move(storeId));
    }
    QCoro::Task<std::vector<PurchaseEntryRecord>> purchaseEntries(std::optional<std::string> branchId,
                                                                  std::string search, std::string storeId) {
        return local_->readPurchaseEntries(std::move(branchId), std::move(search), std::move(storeId));
    }
    QCoro::Task<std::vector<PurchaseReturnRecord>> purchaseReturns(std::optional<std::string> branchId,
                                                                   std::string search, std::string storeId) {
        return local_->readPurchaseReturns(std::move(branchId), std::move(search), std::move(storeId));
    }
    QCoro::Task<std::vector<SupplierRecord>> suppliers(bool includeInactive, std::string search) {
        return local_->readSuppliers(includeInactive, std::move(search));
    }
    QCoro::Task<std::vector<StockTransferRecord>> transfers(std::string search, std::string storeId) {
        return local_->readTransfers(std::move(search), std::move(storeId));
    }
    QCoro::Task<std::vector<OperationDraftRecord>> drafts(std::optional<std::string> type) {
        return local_->readDrafts(std::move(type));
    }
    QCoro::Task<void> deleteDraft(std::string draftId) { return local_->deleteDraft(std::move(draftId)); }

    // Refreshes from the service. Each list is fetched whole before its table is replaced, so a
    // failed fetch changes nothing; the purchases stop at the first failure (lists already
    // replaced stay replaced).
    QCoro::Task<void> bootstrapPurchases(std::string storeId,
                                         std::optional<std::string> branchId = std::nullopt);
    QCoro::Task<void> bootstrapSuppliers();
    QCoro::Task<void> bootstrapTransfers(std::string storeId);

    // Creates that work offline: when the POST gets no answer (no session, time-out, no
    // connection) or a 5xx, the body is kept as a draft of this device and the result says so; any
    // other failure is raised and keeps nothing. Once the service took the document, the follow-up
    // writes and refreshes are best effort (a failure is logged): the result says saved, and no
    // draft may duplicate what the service holds.
    QCoro::Task<OperationMutationResult<PurchaseOrderRecord>> createPurchaseOrder(
        std::optional<std::string> branchId, Json payload, std::string storeId, std::string title);
    QCoro::Task<OperationMutationResult<PurchaseEntryRecord>> createPurchaseEntry(
        std::optional<std::string> branchId, Json payload, std::string storeId, std::string title);
    QCoro::Task<OperationMutationResult<StockTransferRecord>> createTransfer(
        std::optional<std::string> branchId, Json payload, std::string storeId, std::string title);

    // What the mutations below do when the service took the write but a follow-up (a local write,
    // a refresh, reading the record back) fails: raise it, or log it and answer from the
    // service's reply, so a screen reports the write that happened as done.
    enum class FollowUpFailure { raise, log };

    // The mutations below need the service: every failure of the request reaches the caller, and
    // what the service already did stays done.
    // Records the receipt, refreshes the purchases and the branch's stock, then gives the entry as
    // listed; fails when the refreshed list no longer holds it (unless follow-ups are logged).
    QCoro::Task<PurchaseEntryRecord> receivePurchaseEntry(std::string branchId, std::string entryId,
                                                          Json payload, std::string storeId,
                                                          FollowUpFailure followUp = FollowUpFailure::raise);
    QCoro::Task<PurchaseReturnRecord> createPurchaseReturn(Json payload,
                                                           FollowUpFailure followUp = FollowUpFailure::raise);
    QCoro::Task<StockTransferRecord> dispatchTransfer(std::string branchId, Json payload, std::string storeId,
                                                      std::string transferId,
                                                      FollowUpFailure followUp = FollowUpFailure::raise);
    QCoro::Task<StockTransferRecord> receiveTransfer(std::string branchId, Json payload, std::string storeId,
                                                     std::string transferId,
                                                     FollowUpFailure followUp = FollowUpFailure::raise);
    // No id creates the supplier.
    QCoro::Task<SupplierRecord> saveSupplier(Json payload, std::optional<std::string> supplierId);
    // The entry with its lines; its cached row takes the detailed object.
    QCoro::Task<PurchaseEntryRecord> purchaseEntryDetail(std::string entryId);

private:
    OperationsRemoteDataSource& remote() const;
    // Runs what follows a write the service took; a failure is raised or logged as asked.
    QCoro::Task<void> followWrite(FollowUpFailure followUp, const char* write,
                                  std::function<QCoro::Task<void>()> step);
    QCoro::Task<PurchaseEntryRecord> readBackReceivedEntry(std::string branchId, std::string entryId,
                                                           std::string storeId);
    // The sale side's copies of these products again: blank and repeated ids dropped, a failure of
    // one product ignored.
    QCoro::Task<void> refreshPosProducts(std::vector<std::string> productIds);
    // Tells the home-screen summary; never fails.
    QCoro::Task<void> notifyHomeWidgets();
    QCoro::Task<std::set<std::string>> pendingSaleProductIds();
    // The stock rows with the catalogue's figures laid over them, read a stretch of products at a
    // time: a full shop's decoded catalogue held beside its stock rows cost a few hundred megabytes.
    QCoro::Task<std::vector<Json>> withCatalogueFigures(std::vector<Json> rows);
    // The stock refresh of the module: incremental when the service answers, in full otherwise or
    // once the products a pull had to leave out have no unsent sale left.
    QCoro::Task<void> syncInventory(const AppSession& session, const std::string& storeId);
    // The step after a create the service took; a failure is logged, never raised.
    QCoro::Task<void> afterCreate(const char* type, std::function<QCoro::Task<void>()> step);
    // Runs `create`; on a failure that a draft absorbs, stores the draft and gives nothing.
    QCoro::Task<std::optional<Json>> createOrKeepDraft(std::function<QCoro::Task<Json>()> create,
                                                       std::optional<std::string> branchId,
                                                       const Json& payload, std::string title,
                                                       const char* type,
                                                       std::optional<OperationDraftRecord>& draft);

    std::shared_ptr<OperationsLocalDataSource> local_;
    OperationsRefreshSources refresh_;
    // By store: products whose pulled rows were left out while their sales were unsent; the
    // service's figures for them arrive only with a full refresh.
    std::map<std::string, std::set<std::string>> leftOutOfPull_;
};

}  // namespace nelvo
