#pragma once

#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/pos_core/domain/pos_product.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nelvo {

// What the full inventory refresh reads besides the operations data: the store's catalogue
// products (inactive ones too) and the product ids of sales not yet sent.
struct OperationsRefreshSources {
    std::shared_ptr<OperationsRemoteDataSource> remote;
    std::function<QCoro::Task<std::vector<PosProduct>>(std::string storeId)> catalogueProducts;
    std::function<QCoro::Task<std::set<std::string>>()> pendingSaleProductIds;
    // The sale side's copy of one product, fetched again after a receipt or a transfer moved its
    // stock.
    std::function<QCoro::Task<void>(std::string productId)> refreshProduct;
};

class OperationsRepository {
public:
    explicit OperationsRepository(std::shared_ptr<OperationsLocalDataSource> local,
                                  OperationsRefreshSources refresh = {})
        : local_(std::move(local)), refresh_(std::move(refresh)) {}

    std::unique_ptr<OperationsLocalDataSource::Watch> watchInventoryStocks(
        std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
        std::function<void(const OperationsLocalDataSource::Records&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchInventoryStocks(std::move(branchId), std::move(storeId), std::move(filter),
                                            std::move(onData), std::move(onError));
    }

    // The full stock refresh of a store (of one branch when `branchId` is not empty): every page of
    // the service's stock rows, the catalogue's figures laid over them, the stored rows of products
    // with unsent sales kept, then the fetched scope replaced. Nothing is written unless every page
    // arrived.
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

    // The mutations below need the service: every failure reaches the caller, and what the
    // service already did stays done.
    // Records the receipt, refreshes the purchases and the branch's stock, then gives the entry as
    // listed; fails when the refreshed list no longer holds it.
    QCoro::Task<PurchaseEntryRecord> receivePurchaseEntry(std::string branchId, std::string entryId,
                                                          Json payload, std::string storeId);
    QCoro::Task<PurchaseReturnRecord> createPurchaseReturn(Json payload);
    QCoro::Task<StockTransferRecord> dispatchTransfer(std::string branchId, Json payload, std::string storeId,
                                                      std::string transferId);
    QCoro::Task<StockTransferRecord> receiveTransfer(std::string branchId, Json payload, std::string storeId,
                                                     std::string transferId);
    // No id creates the supplier.
    QCoro::Task<SupplierRecord> saveSupplier(Json payload, std::optional<std::string> supplierId);
    // The entry with its lines; its cached row takes the detailed object.
    QCoro::Task<PurchaseEntryRecord> purchaseEntryDetail(std::string entryId);

private:
    OperationsRemoteDataSource& remote() const;
    // The sale side's copies of these products again: blank and repeated ids dropped, a failure of
    // one product ignored.
    QCoro::Task<void> refreshPosProducts(std::vector<std::string> productIds);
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
};

}  // namespace nelvo
