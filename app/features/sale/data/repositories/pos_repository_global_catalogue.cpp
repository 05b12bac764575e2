/*
 * Passes catalogue searches, category lists and single lookups straight to the remote source, and
 * stores a product on the device only when it is imported.
 */
#include "features/sale/data/repositories/pos_repository.h"

#include "features/products/products.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"

namespace nelvo {

QCoro::Task<std::vector<CatalogProductSnapshot>> PosRepository::catalogProducts(CatalogProductFilter filter) {
    QCoro::Task<std::vector<CatalogProductSnapshot>> fetching =
        c_.remote->fetchCatalogProducts(std::move(filter));
    co_return co_await std::move(fetching);
}

QCoro::Task<std::vector<CatalogCategorySummary>> PosRepository::catalogCategories() {
    QCoro::Task<std::vector<CatalogCategorySummary>> fetching = c_.remote->fetchCatalogCategories();
    co_return co_await std::move(fetching);
}

QCoro::Task<CatalogProductSnapshot> PosRepository::catalogProduct(std::string catalogProductId) {
    QCoro::Task<CatalogProductSnapshot> fetching =
        c_.remote->fetchCatalogProduct(std::move(catalogProductId));
    co_return co_await std::move(fetching);
}

// The remote import runs first and its answer, not the draft, is what goes into the local
// catalogue. If the remote call throws, nothing is stored; if the local write throws, the caller
// gets the exception although the remote import has already returned a product.
QCoro::Task<PosProduct> PosRepository::importCatalogProduct(CatalogImportDraft draft,
                                                            std::string catalogProductId,
                                                            std::string storeId) {
    QCoro::Task<PosProduct> importing =
        c_.remote->importCatalogProduct(std::move(draft), std::move(catalogProductId), std::move(storeId));
    PosProduct product = co_await std::move(importing);
    QCoro::Task<void> storing = c_.catalogue->upsertProduct(product);
    co_await std::move(storing);
    co_return product;
}

}  // namespace nelvo
