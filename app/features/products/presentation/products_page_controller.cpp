/*
 * Carries the page's catalogue work to the branch stock reads, the repository and the providers.
 * The fetches go through whileOpen_, which ties them to the page's life, while the changes and
 * invalidations use container_ directly and need it alive at the call. Saving or deleting here
 * invalidates nothing, so the caller follows up with invalidateCatalogue.
 */
#include "features/products/presentation/products_page_controller.h"

#include "core/state/state.h"
#include "features/products/domain/product_upsert_payload.h"
#include "features/products/presentation/controllers/branch_stock_reads.h"
#include "features/sale/sale.h"

namespace nelvo {

QCoro::Task<std::vector<PosProductCard>> ProductsPageController::fetchCards(
    std::vector<std::string> ids) const {
    return readProductCardsWithBranchStock(whileOpen_, std::move(ids));
}

QCoro::Task<ProductListing> ProductsPageController::fetchListing(std::string storeId,
                                                                 ProductsFilterValues filters,
                                                                 std::size_t cardCount) const {
    return readProductListingWithBranchStock(whileOpen_, productsListRequest(std::move(storeId), filters),
                                             cardCount);
}

QCoro::Task<std::vector<PosProduct>> ProductsPageController::fetchProducts(
    std::vector<std::string> ids) const {
    return readProductsWithBranchStock(whileOpen_, std::move(ids));
}

QCoro::Task<bool> ProductsPageController::refresh() const {
    return container_->read(posDataActionsProvider)->refreshProducts();
}

QCoro::Task<void> ProductsPageController::deleteProduct(const std::string& productId) const {
    return container_->read(posRepositoryProvider)->deleteProduct(productId);
}

QCoro::Task<PosProduct> ProductsPageController::toggleActive(const PosProduct& product) const {
    // The payload is built from the product as the caller holds it, not from a fresh read. The
    // switch is overwritten afterwards, so an active product is sent with is_active false and its
    // other fields as built.
    Json payload = buildProductUpsertPayloadFromSnapshot(product);
    payload["is_active"] = !product.isActive;
    return container_->read(posRepositoryProvider)->saveProduct(std::move(payload), product.id);
}

void ProductsPageController::invalidateCatalogue(bool categories) const {
    container_->invalidate(productCatalogProvider);
    container_->invalidate(productCatalogIndexProvider);
    container_->invalidate(productSearchIndexProvider);
    // Categories are a separate provider, so a change that leaves them alone can spare their
    // reload.
    if (categories) {
        container_->invalidate(productCategoriesProvider);
    }
}

}  // namespace nelvo
