/*
 * Refreshes the operations lists through the repository, drives the steps of a stock count, and
 * marks the affected providers stale once a request has succeeded. Apart from
 * refreshInventoryCounting, the operations share one shape: copy the container reference and the
 * shared live flag into the coroutine, read the repository and whatever store or branch the
 * request needs, await it, test the flag, then invalidate. The flag test has to stay between the
 * await and the next use of the container. A request that throws leaves at the await, so the
 * invalidations below it do not run.
 */
#include "features/operations/presentation/controllers/operations_actions.h"

#include "features/operations/data/operations_providers.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"

#include <stdexcept>

namespace nelvo {
namespace {

// Folds an empty store id into "none", so callers test one condition and may dereference the
// result straight after it.
std::optional<std::string> activeStore(ProviderContainer& container) {
    auto storeId = container.read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        return std::nullopt;
    }
    return storeId;
}

}  // namespace

// The disposed test here needs a container that still exists, so it does not replace the live flag
// that the coroutines check before calling. Families are named without a key, which marks the
// lists of every branch and product at once.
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
    // An open stock sheet's figures follow the movement it was opened for.
    container.invalidate(inventoryProductInsightsProvider);
}

// Names the detail and report families without a key, so sessions other than the changed one are
// marked as well. The stock lists are not touched: a count changes those only when it is approved.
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

// The list is written out by hand, and a provider that is not named here is not marked by a sync
// pass. Search texts, branch choices and status filters are left alone, so open pages reload under
// the filters they already had.
void OperationsActions::invalidateSynced(ProviderContainer& container) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(branchOptionsProvider);
    container.invalidate(inventoryStocksProvider);
    container.invalidate(inventoryProductInsightsProvider);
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

// Marks the detail and report of one session. Callers pass the id from the returned record,
// because their own sessionId argument has been moved into the request by then.
void OperationsActions::invalidateSession(ProviderContainer& container, const std::string& sessionId) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(inventoryCountSessionDetailProvider(sessionId));
    container.invalidate(inventoryCountReportProvider(sessionId));
}

QCoro::Task<void> OperationsActions::refreshInventory() {
    // The reference and the flag are locals, so they live in the coroutine's frame. After the
    // await this object may be gone, and reading container_ or containerLive_ through it would no
    // longer be valid.
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto storeId = activeStore(container);
    if (!storeId) {
        co_return;
    }
    const auto repository = container.read(operationsRepositoryProvider);
    // The filter is read once, before the request. If the user picks another branch while it runs,
    // the request still covers the branch chosen at the start.
    const auto branchId = container.read(inventoryBranchFilterProvider);
    QCoro::Task<void> refreshing = repository->bootstrapInventory(branchId, *storeId);
    co_await std::move(refreshing);
    // The flag is shared, so it can be read even when the container's memory is gone; the
    // isDisposed test inside invalidateStock could not be reached without touching that memory.
    if (!*live) {
        co_return;
    }
    invalidateStock(container);
}

// Nothing is awaited here, so the container cannot go away halfway through and the live flag is
// not needed.
QCoro::Task<void> OperationsActions::refreshInventoryCounting() {
    invalidateCounting(container_);
    co_return;
}

QCoro::Task<void> OperationsActions::refreshPurchases() {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto storeId = activeStore(container);
    if (!storeId) {
        co_return;
    }
    const auto repository = container.read(operationsRepositoryProvider);
    // Purchases have a branch filter of their own; the one on the inventory page has no effect on
    // this request.
    const auto branchId = container.read(purchaseBranchFilterProvider);
    // The store comes first here and the branch second, the reverse of bootstrapInventory.
    QCoro::Task<void> refreshing = repository->bootstrapPurchases(*storeId, branchId);
    co_await std::move(refreshing);
    if (!*live) {
        co_return;
    }
    container.invalidate(purchaseOrdersProvider);
    container.invalidate(purchaseEntriesProvider);
    container.invalidate(purchaseReturnsProvider);
    // The search lists are providers of their own, so marking the three page lists above would not
    // reload them.
    container.invalidate(purchaseOrderSearchListProvider);
    container.invalidate(purchaseEntrySearchListProvider);
    container.invalidate(purchaseReturnSearchListProvider);
    // Drafts are kept by type in one family; without a key, the drafts of every type are marked,
    // not just those of purchases.
    container.invalidate(operationDraftsProvider);
    container.invalidate(purchaseOrdersIndexProvider);
}

// The request takes no store id, so there is no early return: this one also runs while no store is
// active.
QCoro::Task<void> OperationsActions::refreshSuppliers() {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<void> refreshing = repository->bootstrapSuppliers();
    co_await std::move(refreshing);
    if (!*live) {
        co_return;
    }
    container.invalidate(suppliersProvider);
    container.invalidate(suppliersIndexProvider);
}

// Transfers are requested for the whole store, with no branch filter. The page's list and the
// index are separate reads of the same data, so both are marked afterwards.
QCoro::Task<void> OperationsActions::refreshTransfers() {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto storeId = activeStore(container);
    if (!storeId) {
        co_return;
    }
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<void> refreshing = repository->bootstrapTransfers(*storeId);
    co_await std::move(refreshing);
    if (!*live) {
        co_return;
    }
    container.invalidate(transfersProvider);
    container.invalidate(operationDraftsProvider);
    container.invalidate(transfersIndexProvider);
}

// Only the branch options are marked; lists already filtered by a branch keep their rows and their
// filter.
QCoro::Task<void> OperationsActions::refreshBranches() {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto storeId = activeStore(container);
    if (!storeId) {
        co_return;
    }
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<void> refreshing = repository->bootstrapBranches(*storeId);
    co_await std::move(refreshing);
    if (!*live) {
        co_return;
    }
    container.invalidate(branchOptionsProvider);
}

// The new session's detail has no earlier result to replace under its own id, so the counting
// lists are enough here and invalidateSession is not called.
QCoro::Task<InventoryCountSessionRecord> OperationsActions::createInventoryCountSession(Json payload) {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> creating =
        repository->createInventoryCountSession(std::move(payload));
    InventoryCountSessionRecord session = co_await std::move(creating);
    // The request has succeeded by this point, so the caller still gets the record; only the
    // marking is skipped.
    if (!*live) {
        co_return session;
    }
    invalidateCounting(container);
    co_return session;
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::updateInventoryCountSession(std::string sessionId,
                                                                                        Json payload) {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> updating =
        repository->updateInventoryCountSession(std::move(sessionId), std::move(payload));
    InventoryCountSessionRecord session = co_await std::move(updating);
    if (!*live) {
        co_return session;
    }
    invalidateCounting(container);
    // Uses the id of the returned record, since sessionId was moved into the repository call
    // above.
    invalidateSession(container, session.id);
    co_return session;
}

// Changing one line returns the whole session, not the line, so a caller can replace its copy with
// the result.
QCoro::Task<InventoryCountSessionRecord> OperationsActions::updateInventoryCountLine(std::string sessionId,
                                                                                     std::string lineId,
                                                                                     Json payload) {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> updating =
        repository->updateInventoryCountLine(std::move(sessionId), std::move(lineId), std::move(payload));
    InventoryCountSessionRecord session = co_await std::move(updating);
    if (!*live) {
        co_return session;
    }
    invalidateCounting(container);
    invalidateSession(container, session.id);
    co_return session;
}

QCoro::Task<InventoryCountScanResult> OperationsActions::scanInventoryCountSession(std::string sessionId,
                                                                                   Json payload) {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountScanResult> scanning =
        repository->scanInventoryCountSession(std::move(sessionId), std::move(payload));
    InventoryCountScanResult result = co_await std::move(scanning);
    if (!*live) {
        co_return result;
    }
    invalidateCounting(container);
    // A scan returns a result that wraps the session, so the id is one level deeper than in the
    // other operations.
    invalidateSession(container, result.session.id);
    co_return result;
}

// The decision and the reason are handed on exactly as given; no value is checked here, so a
// refusal can only come out of the repository call.
QCoro::Task<InventoryCountSessionRecord> OperationsActions::decideInventoryCountSession(std::string sessionId,
                                                                                        std::string decision,
                                                                                        std::string reason) {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> deciding =
        repository->decideInventoryCountSession(std::move(sessionId), std::move(decision), std::move(reason));
    InventoryCountSessionRecord session = co_await std::move(deciding);
    if (!*live) {
        co_return session;
    }
    invalidateCounting(container);
    invalidateSession(container, session.id);
    co_return session;
}

// Completing a session marks the counting data only. The stock lists wait for
// approveInventoryCountSession.
QCoro::Task<InventoryCountSessionRecord> OperationsActions::completeInventoryCountSession(
    std::string sessionId) {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto repository = container.read(operationsRepositoryProvider);
    QCoro::Task<InventoryCountSessionRecord> completing =
        repository->completeInventoryCountSession(std::move(sessionId));
    InventoryCountSessionRecord session = co_await std::move(completing);
    if (!*live) {
        co_return session;
    }
    invalidateCounting(container);
    invalidateSession(container, session.id);
    co_return session;
}

QCoro::Task<InventoryCountSessionRecord> OperationsActions::approveInventoryCountSession(
    std::string sessionId, Json payload) {
    ProviderContainer& container = container_;
    const std::shared_ptr<bool> live = containerLive_;
    const auto storeId = activeStore(container);
    // Unlike the refreshes, which return quietly, this throws: the caller expects a record and
    // there is none to give. Inside a coroutine the exception is stored in the task and appears
    // when the caller awaits it.
    if (!storeId) {
        throw std::logic_error("No active store context is available.");
    }
    const auto repository = container.read(operationsRepositoryProvider);
    const auto branchId = container.read(inventoryBranchFilterProvider);
    QCoro::Task<InventoryCountSessionRecord> approving = repository->approveInventoryCountSession(
        std::move(sessionId), branchId, std::move(payload), *storeId);
    InventoryCountSessionRecord session = co_await std::move(approving);
    if (!*live) {
        co_return session;
    }
    invalidateCounting(container);
    // Approval is the one count step that also marks the stock lists, including those of the sale
    // screen, because their quantities may have changed with it.
    invalidateStock(container);
    invalidateSession(container, session.id);
    co_return session;
}

}  // namespace nelvo
