/*
 * Carries the transfer editor's work to the repositories as coroutines, and marks the lists that
 * show transfers for a new read. Each task takes its arguments by value and copies container_ to a
 * local first, so after a wait it touches only its own frame and the container, which has to
 * outlive the task. Failures are not caught here: they reach whoever awaits the task.
 */
#include "features/operations/presentation/pages/transfer_editor_controller.h"

#include "core/state/state.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchasing_invalidation.h"
#include "features/sale/sale.h"

namespace nelvo {

// The two reads run one after the other, the index only once the branches are there. A failure in
// either ends the task, so a half-filled setup is not returned.
QCoro::Task<TransferEditorSetup> TransferEditorController::loadSetup(std::string storeId) const {
    ProviderContainer* container = container_;
    TransferEditorSetup setup;
    QCoro::Task<std::vector<BranchOption>> reading = container->future(branchOptionsProvider);
    setup.branches = co_await std::move(reading);
    const std::shared_ptr<PosRepository> pos = container->read(posRepositoryProvider);
    QCoro::Task<std::shared_ptr<const ProductSearchIndex>> indexing = pos->productSearchIndex(storeId);
    setup.products = co_await std::move(indexing);
    co_return setup;
}

QCoro::Task<bool> TransferEditorController::create(TransferEditorInput values, std::string title) const {
    ProviderContainer* container = container_;
    const std::shared_ptr<PosRepository> pos = container->read(posRepositoryProvider);
    // values.productId must hold a value, since it is dereferenced here; the sheet validates its
    // input before it calls.
    QCoro::Task<std::vector<PosProduct>> reading = pos->productsByIds({*values.productId});
    const std::vector<PosProduct> products = co_await std::move(reading);
    // Has to be set before createTransferBody(values) builds the request below. A product that is
    // not found leaves the unit code empty, and the request is still sent.
    values.productUnitCode = products.empty() ? std::nullopt : products.front().baseUnitCode;
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    QCoro::Task<OperationMutationResult<StockTransferRecord>> creating =
        repository->createTransfer(values.fromBranchId, createTransferBody(values), values.storeId, title);
    const OperationMutationResult<StockTransferRecord> result = co_await std::move(creating);
    co_return result.keptAsDraft();
}

QCoro::Task<void> TransferEditorController::move(StockTransferRecord transfer, bool dispatch,
                                                 std::string storeId) const {
    ProviderContainer* container = container_;
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    // The stock that moved is the source branch's on dispatch and the destination's on receipt.
    if (dispatch) {
        QCoro::Task<StockTransferRecord> sending =
            repository->dispatchTransfer(transfer.fromBranchId, dispatchTransferBody(transfer), storeId,
                                         transfer.id, OperationsRepository::FollowUpFailure::log);
        co_await std::move(sending);
    } else {
        QCoro::Task<StockTransferRecord> receiving =
            repository->receiveTransfer(transfer.toBranchId, receiveTransferBody(transfer), storeId,
                                        transfer.id, OperationsRepository::FollowUpFailure::log);
        co_await std::move(receiving);
    }
    // Reached only when the repository call ended without an exception, so a refused move leaves
    // the shown stock as it was.
    invalidateAfterTransferMove(*container, transfer);
}

// Both lists are invalidated because a creation can end as a transfer or as a draft. create() does
// not call this. Unlike the tasks it reads container_ from the controller, which must still exist,
// and it does nothing once the container is disposed.
void TransferEditorController::invalidateAfterCreate() const {
    if (!container_->isDisposed()) {
        container_->invalidate(transfersProvider);
        container_->invalidate(operationDraftsProvider);
    }
}

}  // namespace nelvo
