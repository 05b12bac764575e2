/*
 * Connects the sync pass to the sale and barcode repositories, each step forwarding one call. Each
 * coroutine first copies the shared_ptr into its own frame, so the repository stays alive until
 * the awaited work ends, even if the step object is gone by then.
 */
#include "features/pos_core/data/pos_sync_steps.h"

#include "features/pos_core/data/repositories/pos_barcode_repository.h"
#include "features/pos_core/data/repositories/pos_repository.h"

namespace nelvo {

PosSalesSyncStep::PosSalesSyncStep(std::shared_ptr<PosRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::int64_t> PosSalesSyncStep::syncImplementedModules(AppSession session, bool deltaCatalogue) {
    const std::shared_ptr<PosRepository> repository = repository_;
    // The arguments change places: the step takes the session first, the repository the delta
    // flag.
    QCoro::Task<std::int64_t> syncing =
        repository->syncImplementedModules(deltaCatalogue, std::move(session));
    co_return co_await std::move(syncing);
}

PosBarcodesSyncStep::PosBarcodesSyncStep(std::shared_ptr<PosBarcodeRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<void> PosBarcodesSyncStep::bootstrapConfiguration(std::string storeId) {
    const std::shared_ptr<PosBarcodeRepository> repository = repository_;
    QCoro::Task<void> refreshing = repository->bootstrapConfiguration(std::move(storeId));
    co_await std::move(refreshing);
}

}  // namespace nelvo
