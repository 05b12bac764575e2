/*
 * Connects the product editor to the rest of the app by filling a set of callbacks with calls to
 * the repository, the catalogue providers and the cart controller. The callbacks look these up in
 * the container when they run, not when the set is built. They hold the container as a plain
 * pointer, so it has to outlive them.
 */
#include "core/state/state.h"
#include "features/pos_core/data/repositories/pos_repository.h"
#include "features/pos_core/presentation/controllers/cart_controller.h"
#include "features/pos_core/presentation/controllers/pos_catalogue_providers.h"
#include "features/pos_core/presentation/controllers/pos_providers.h"
#include "features/pos_core/presentation/product_editor/product_editor_sheet.h"

namespace nelvo {
namespace {

// Takes its arguments by value so that the coroutine frame owns them, and the repository stays
// alive while the save is suspended. A completed save always yields a product; a failure leaves as
// an exception from the co_await.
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

}  // namespace

product_editor::ProductEditorSavePorts productEditorSavePorts(ProviderContainer* container) {
    product_editor::ProductEditorSavePorts ports;
    // A plain lambda that hands its values to a coroutine function, so the running task does not
    // depend on the lambda's captures.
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
    // Drops the edited product's own entry along with the catalogue, both indexes and the
    // categories; leaving one out could keep the old product data on show there.
    ports.invalidateProducts = [container](const std::string& productId) {
        container->invalidate(productByIdProvider(productId));
        container->invalidate(productCatalogProvider);
        container->invalidate(productCatalogIndexProvider);
        container->invalidate(productSearchIndexProvider);
        container->invalidate(productCategoriesProvider);
    };
    ports.synchronizeCart = [container] { return synchronizeOpenCart(container); };
    return ports;
}

}  // namespace nelvo
