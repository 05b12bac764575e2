/*
 * Connects the ports of a product save to the app's providers. The lambdas look up the repository
 * when they are called, not when the ports are made, so a save uses the one current at that
 * moment. They hold the container as a plain pointer and do not own it, so it has to outlive the
 * ports and any save still running on them.
 */
#include "core/state/state.h"
#include "features/operations/operations.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/sale/sale.h"

namespace nelvo {
namespace {

// Turns the repository's plain product into the optional the port asks for: it gives a product or
// throws, never an empty result. The shared pointer taken by value keeps the repository alive
// while the request runs.
QCoro::Task<std::optional<PosProduct>> saveThroughRepository(std::shared_ptr<PosRepository> repository,
                                                             Json payload,
                                                             std::optional<std::string> productId) {
    QCoro::Task<PosProduct> saving = repository->saveProduct(std::move(payload), std::move(productId));
    PosProduct saved = co_await std::move(saving);
    co_return saved;
}

QCoro::Task<void> synchronizeOpenCart(ProviderContainer* container) {
    auto controller = container->notifier(cartControllerProvider);
    QCoro::Task<void> synchronizing = controller->synchronizeCartProductSnapshots();
    co_await std::move(synchronizing);
}

// The service made the new product's stock rows; the incremental pull brings just those (and
// whatever else moved), never the whole stock list. Offline, the next sync pass brings them.
QCoro::Task<void> pullNewStock(ProviderContainer* container) {
    const std::optional<AppSession> session = container->read(signedInSessionProvider);
    const std::optional<std::string> storeId = container->read(activeStoreIdProvider);
    // Without a signed-in session and a chosen store there is nothing to pull for; an empty store
    // id counts as no store.
    if (!session || !storeId || storeId->empty()) {
        co_return;
    }
    bool pulled = false;
    try {
        QCoro::Task<bool> pulling =
            container->read(operationsRepositoryProvider)->syncInventoryDelta(*session, *storeId);
        pulled = co_await std::move(pulling);
    } catch (...) {
        // The product is already stored at this point, so a failed pull must not turn the save
        // into an error.
        pulled = false;
    }
    // The container may have been disposed during the wait. When nothing was pulled, the stock
    // lists keep what they have.
    if (pulled && !container->isDisposed()) {
        OperationsActions::invalidateStock(*container);
    }
}

}  // namespace

product_editor::ProductEditorSavePorts productEditorSavePorts(ProviderContainer* container) {
    product_editor::ProductEditorSavePorts ports;
    ports.save = [container](Json payload, std::optional<std::string> productId) {
        return saveThroughRepository(container->read(posRepositoryProvider), std::move(payload),
                                     std::move(productId));
    };
    ports.uploadMedia = [container](QByteArray bytes, QString fileName, std::string productId,
                                    std::string kind) {
        return container->read(posRepositoryProvider)
            ->uploadProductMedia(std::move(bytes), std::move(fileName), std::move(productId),
                                 std::move(kind));
    };
    ports.refreshProduct = [container](std::string productId) {
        return container->read(posRepositoryProvider)->refreshProduct(std::move(productId));
    };
    // The save passes the id of the refreshed product, so a product created a moment ago is
    // covered as well.
    ports.invalidateProducts = [container](const std::string& productId) {
        container->invalidate(productByIdProvider(productId));
        container->invalidate(productCatalogProvider);
        container->invalidate(productCatalogIndexProvider);
        container->invalidate(productSearchIndexProvider);
        container->invalidate(productCategoriesProvider);
    };
    ports.synchronizeCart = [container] { return synchronizeOpenCart(container); };
    ports.pullNewStock = [container] { return pullNewStock(container); };
    return ports;
}

}  // namespace nelvo
