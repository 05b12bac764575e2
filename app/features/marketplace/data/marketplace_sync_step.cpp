/*
 * Hands each sync pass to the marketplace repository and finishes, or fails, when the repository's
 * own sync does.
 */
#include "features/marketplace/data/marketplace_sync_step.h"

#include "features/marketplace/data/repositories/marketplace_repository.h"

namespace nelvo {

QCoro::Task<void> MarketplaceSyncStep::syncImplementedModules(AppSession session) {
    QCoro::Task<void> syncing = repository_->syncImplementedModules(std::move(session));
    co_await std::move(syncing);
}

}  // namespace nelvo
