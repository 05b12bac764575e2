/*
 * Passes the receipt or the return of a purchase entry's goods to the repository, waits for the
 * answer and then invalidates what depends on the entry. A failed request throws at the co_await,
 * so nothing is invalidated then and the caller gets the exception.
 */
#include "features/operations/presentation/pages/purchase_entry_controller.h"

#include "core/state/state.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/purchasing_invalidation.h"

namespace nelvo {

QCoro::Task<void> PurchaseEntryController::receive(PurchaseEntryRecord entry, Json body,
                                                   std::string storeId) const {
    // The container pointer is copied before the first suspension, and the entry is a by-value
    // parameter held by the task, so both are still usable after the wait.
    ProviderContainer* container = container_;
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    QCoro::Task<PurchaseEntryRecord> receiving = repository->receivePurchaseEntry(
        entry.branchId, entry.id, body, storeId, OperationsRepository::FollowUpFailure::log);
    co_await std::move(receiving);
    invalidateAfterEntryReceipt(*container, entry);
}

QCoro::Task<void> PurchaseEntryController::returnGoods(PurchaseEntryRecord entry, Json body) const {
    ProviderContainer* container = container_;
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    QCoro::Task<PurchaseReturnRecord> returning =
        repository->createPurchaseReturn(body, OperationsRepository::FollowUpFailure::log);
    co_await std::move(returning);
    invalidateAfterPurchaseReturn(*container, entry);
}

}  // namespace nelvo
