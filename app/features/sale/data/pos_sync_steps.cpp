/*
 * Connects the sale and barcode repositories to the steps a sync pass runs. The sales step first
 * chooses between a delta and a full catalogue refresh, then hands that choice to its repository;
 * the barcode step forwards its call. Both copy their shared repository pointer before awaiting,
 * which keeps the repository alive for the whole call.
 */
#include "features/sale/data/pos_sync_steps.h"

#include "features/barcodes/barcodes.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"

namespace nelvo {

PosSalesSyncStep::PosSalesSyncStep(std::shared_ptr<PosRepository> repository,
                                   std::function<std::chrono::minutes()> fullCatalogueInterval)
    : repository_(std::move(repository)), fullCatalogueInterval_(std::move(fullCatalogueInterval)) {}

QCoro::Task<std::int64_t> PosSalesSyncStep::syncImplementedModules(AppSession session, bool deltaCatalogue) {
    const std::shared_ptr<PosRepository> repository = repository_;
    // A delta asked for by the caller is never widened; only a full refresh can be narrowed here.
    bool delta = deltaCatalogue;
    // Without a store id there is no catalogue to ask about, so the full refresh stands.
    if (!delta && session.store && !session.store->id.empty()) {
        const PosRepositoryCollaborators& c = repository->collaborators();
        CatalogueFreshnessQuestion question{
            .database = c.catalogue->database(),
            .owner = c.catalogue.get(),
            .storeId = session.store->id,
            .session = session,
            .now = DateTime::now(*c.clock),
            .interval = fullCatalogueInterval_ ? fullCatalogueInterval_() : std::chrono::minutes(30)};
        QCoro::Task<bool> checking = catalogueIsCurrent(std::move(question));
        delta = co_await std::move(checking);
    }
    // The session is moved only here, at its last use; the question above took a copy.
    QCoro::Task<std::int64_t> syncing = repository->syncImplementedModules(delta, std::move(session));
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
