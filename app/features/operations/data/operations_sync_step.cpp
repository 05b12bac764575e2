/*
 * Passes a sync pass on to the operations repository and finishes when it does; a failure there
 * reaches the caller.
 */
#include "features/operations/data/operations_sync_step.h"

#include "features/operations/data/operations_repository.h"

namespace nelvo {

QCoro::Task<void> OperationsSyncStep::syncImplementedModules(AppSession session) {
    QCoro::Task<void> syncing = repository_->syncImplementedModules(std::move(session));
    co_await std::move(syncing);
}

}  // namespace nelvo
