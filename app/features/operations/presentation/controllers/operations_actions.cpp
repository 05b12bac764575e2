#include "features/operations/presentation/controllers/operations_actions.h"

#include "features/operations/data/operations_providers.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"

#include <stdexcept>

namespace nelvo {
namespace {

std::optional<std::string> activeStore(ProviderContainer& container) {
    auto storeId = container.read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        return std::nullopt;
    }
    return storeId;
}

}  // namespace

void OperationsActions::invalidateStock(ProviderContainer& container) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(inventoryStocksProvider);
    container.invalidate(inventoryBranchStocksProvider);
    container.invalidate(reorderSuggestionsProvider);
    container.invalidate(inventoryMovementsProvider);
    container.invalidate(posInventoryBranchStocksProvider);
    container.invalidate(productCatalogProvider);
}

void OperationsActions::invalidateCounting(ProviderContainer& container) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(inventoryCountDashboardProvider);
    container.invalidate(inventoryAlertsProvider);
    container.invalidate(inventoryAdjustmentsProvider);
    container.invalidate(inventoryCountSessionsProvider);
    container.invalidate(inventoryCountSessionDetailProvider);
    container.invalidate(inventoryCountReportProvider);
}

void OperationsActions::invalidateSynced(ProviderContainer& container) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(branchOptionsProvider);
    container.invalidate(inventoryStocksProvider);
    container.invalidate(inventoryBranchStocksProvider);
    container.invalidate(inventoryMovementsProvider);
    container.invalidate(reorderSuggestionsProvider);
    container.invalidate(inventoryAlertsProvider);
    container.invalidate(inventoryAdjustmentsProvider);
    container.invalidate(inventoryCountDashboardProvider);
    container.invalidate(inventoryCountSessionsProvider);
    container.invalidate(inventoryCountSessionDetailProvider);
    container.invalidate(inventoryCountReportProvider);
    container.invalidate(suppliersProvider);
    container.invalidate(purchaseOrdersProvider);
    container.invalidate(purchaseEntriesProvider);
    container.invalidate(purchaseReturnsProvider);
    container.invalidate(purchaseOrderSearchListProvider);
    container.invalidate(purchaseEntrySearchListProvider);
    container.invalidate(purchaseReturnSearchListProvider);
    container.invalidate(transfersProvider);
    container.invalidate(operationDraftsProvider);
    // The global search's lists hold what the pass replaced too.
    container.invalidate(suppliersIndexProvider);
    container.invalidate(purchaseOrdersIndexProvider);
    container.invalidate(transfersIndexProvider);
}

void OperationsActions::invalidateSession(const std::string& sessionId) {
    if (container_.isDisposed()) {
        return;
    }
    container_.invalidate(inventoryCountSessionDetailProvider(sessionId));
    container_.invalidate(inventoryCountReportProvider(sessionId));
}

QCoro::Task<void> OperationsActions::refreshInventory() {
    const auto storeId = activeStore(container_);
    if (!storeId) {
        co_return;
    }
    const auto repository = container_.read(operationsRepositoryProvider);
    const auto branchId = container_.read(inventoryBranchFilterProvider);
    QCoro::Task<void> refreshing = repository->bootstrapInventory(branchId, *storeId);
    co_await std::move(refreshing);
    invalidateStock(container_);
}

QCoro::Task<void> OperationsActions::refreshInventoryCounting() {
    invalidateCounting(container_);
    co_return;
}

QCoro::Task<void> OperationsActions::refreshPurchases() {
    const auto storeId = activeStore(container_);
    if (!storeId) {
        co_return;
    }
    const auto repository = container_.read(operationsRepositoryProvider);
    const auto branchId = container_.read(purchaseBranchFilterProvider);
    QCoro::Task<void> refreshing = repository->bootstrapPurchases(*storeId, branchId);
    co_await std::move(refreshing);
    if (!container_.isDisposed()) {
        container_.invalidate(purchaseOrdersProvider);
        container_.invalidate(purchaseEntriesProvider);
        container_.invalidate(purchaseReturnsProvider);
        container_.invalidate(purchaseOrderSearchListProvider);
        container_.invalidate(purchaseEntrySearchListProvider);
        container_.invalidate(purchaseReturnSearchListProvider);
        container_.invalidate(operationDraftsProvider);
        container_.invalidate(purchaseOrdersIndexProvider);
    }
}

QCoro::Task<void> OperationsActions::refreshSuppliers() {
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<void> refreshing = repository->bootstrapSuppliers();
    co_await std::move(refreshing);
    if (!container_.isDisposed()) {
        container_.invalidate(suppliersProvider);
        container_.invalidate(suppliersIndexProvider);
    }
}

QCoro::Task<void> OperationsActions::refreshTransfers() {
    const auto storeId = activeStore(container_);
    if (!storeId) {
        co_return;
    }
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<void> refreshing = repository->bootstrapTransfers(*storeId);
    co_await std::move(refreshing);
    if (!container_.isDisposed()) {
        container_.invalidate(transfersProvider);
        container_.invalidate(operationDraftsProvider);
        container_.invalidate(transfersIndexProvider);
    }
}

QCoro::Task<void> OperationsActions::refreshBranches() {
    const auto storeId = activeStore(container_);
    if (!storeId) {
        co_return;
    }
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<void> refreshing = repository->bootstrapBranches(*storeId);
    co_await std::move(refreshing);
    if (!container_.isDisposed()) {
        container_.invalidate(branchOptionsProvider);
    }
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::createInventoryCountSession(Json payload) {
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> creating =
        repository->createInventoryCountSession(std::move(payload));
    InventoryCountSessionRecord session = co_await std::move(creating);
    invalidateCounting(container_);
    co_return session;
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::updateInventoryCountSession(std::string sessionId,
                                                                                        Json payload) {
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> updating =
        repository->updateInventoryCountSession(std::move(sessionId), std::move(payload));
    InventoryCountSessionRecord session = co_await std::move(updating);
    invalidateCounting(container_);
    invalidateSession(session.id);
    co_return session;
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::updateInventoryCountLine(std::string sessionId,
                                                                                     std::string lineId,
                                                                                     Json payload) {
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> updating =
        repository->updateInventoryCountLine(std::move(sessionId), std::move(lineId), std::move(payload));
    InventoryCountSessionRecord session = co_await std::move(updating);
    invalidateCounting(container_);
    invalidateSession(session.id);
    co_return session;
}

QCoro::Task<InventoryCountScanResult> OperationsActions::scanInventoryCountSession(std::string sessionId,
                                                                                   Json payload) {
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountScanResult> scanning =
        repository->scanInventoryCountSession(std::move(sessionId), std::move(payload));
    InventoryCountScanResult result = co_await std::move(scanning);
    invalidateCounting(container_);
    invalidateSession(result.session.id);
    co_return result;
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::decideInventoryCountSession(std::string sessionId,
                                                                                        std::string decision,
                                                                                        std::string reason) {
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> deciding =
        repository->decideInventoryCountSession(std::move(sessionId), std::move(decision), std::move(reason));
    InventoryCountSessionRecord session = co_await std::move(deciding);
    invalidateCounting(container_);
    invalidateSession(session.id);
    co_return session;
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::completeInventoryCountSession(
    std::string sessionId) {
    const auto repository = container_.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> completing =
        repository->completeInventoryCountSession(std::move(sessionId));
    InventoryCountSessionRecord session = co_await std::move(completing);
    invalidateCounting(container_);
    invalidateSession(session.id);
    co_return session;
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::approveInventoryCountSession(
    std::string sessionId, Json payload) {
    const auto storeId = activeStore(container_);
    if (!storeId) {
        throw std::logic_error("No active store context is available.");
    }
    const auto repository = container_.read(operationsRepositoryProvider);
    const auto branchId = container_.read(inventoryBranchFilterProvider);
    QCoro::Task<InventoryCountSessionRecord> approving = repository->approveInventoryCountSession(
        std::move(sessionId), branchId, std::move(payload), *storeId);
    InventoryCountSessionRecord session = co_await std::move(approving);
    invalidateCounting(container_);
    invalidateStock(container_);
    invalidateSession(session.id);
    co_return session;
}

}  // namespace nelvo
