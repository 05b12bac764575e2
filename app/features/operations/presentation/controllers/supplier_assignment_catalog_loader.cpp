/*
 * Reads products chunk by chunk and folds them into one shared, read-only catalogue. The store
 * function gathers the inputs in order, store id, categories, then product ids, and passes them to
 * the chunk loop, which feeds a builder. After each of its awaits it asks whether the screen is
 * still open and otherwise returns a null pointer, so callers must tell null from an empty
 * catalogue.
 */
#include "features/operations/presentation/controllers/supplier_assignment_catalog_loader.h"

#include "core/errors/framework_error.h"
#include "core/state/state.h"
#include "features/products/presentation/controllers/branch_stock_reads.h"
#include "features/sale/sale.h"

#include <algorithm>

namespace nelvo {

QCoro::Task<std::shared_ptr<const SupplierAssignmentCatalog>> loadSupplierAssignmentCatalog(
    std::vector<std::string> ids, PosProductFetch fetch, std::vector<PosCategory> categories,
    std::size_t chunkSize) {
    SupplierAssignmentCatalog::Builder builder(std::move(categories));
    // A chunk size of 0 would never advance `first` and the loop would not end.
    chunkSize = std::max<std::size_t>(chunkSize, 1);
    for (std::size_t first = 0; first < ids.size(); first += chunkSize) {
        // The last chunk may be short: 2500 ids in chunks of 1000 give 0 to 1000, 1000 to 2000 and
        // 2000 to 2500.
        const std::size_t last = std::min(ids.size(), first + chunkSize);
        std::vector<std::string> chunk(ids.begin() + std::ptrdiff_t(first),
                                       ids.begin() + std::ptrdiff_t(last));
        QCoro::Task<std::vector<PosProduct>> reading = fetch(std::move(chunk));
        const std::vector<PosProduct> products = co_await std::move(reading);
        for (const PosProduct& product : products) {
            builder.add(product);
        }
    }
    co_return builder.build();
}

QCoro::Task<std::shared_ptr<const SupplierAssignmentCatalog>> loadActiveStoreSupplierCatalog(
    ProviderContainer* container, QObject* screen) {
    const ContainerWhileOpen whileOpen = containerWhileAlive(container, screen);
    const std::optional<std::string> storeId = container->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        throw FrameworkError("No active store context is available.");
    }
    QCoro::Task<std::vector<PosCategory>> categoriesRead = container->future(productCategoriesProvider);
    std::vector<PosCategory> categories = co_await std::move(categoriesRead);
    // `container` is used again below, so this check has to come before the next read.
    if (!whileOpen()) {
        co_return std::shared_ptr<const SupplierAssignmentCatalog>{};
    }
    const std::shared_ptr<PosRepository> repository = container->read(posRepositoryProvider);
    QCoro::Task<std::vector<std::string>> listing = repository->productIds(true, *storeId);
    std::vector<std::string> ids = co_await std::move(listing);
    if (!whileOpen()) {
        co_return std::shared_ptr<const SupplierAssignmentCatalog>{};
    }
    // The fetch callback keeps its own copy of whileOpen and hands it to each chunk's read.
    QCoro::Task<std::shared_ptr<const SupplierAssignmentCatalog>> loading = loadSupplierAssignmentCatalog(
        std::move(ids),
        [whileOpen](std::vector<std::string> chunk) {
            return readProductsWithBranchStock(whileOpen, std::move(chunk));
        },
        std::move(categories));
    std::shared_ptr<const SupplierAssignmentCatalog> catalog = co_await std::move(loading);
    if (!whileOpen()) {
        co_return std::shared_ptr<const SupplierAssignmentCatalog>{};
    }
    co_return catalog;
}

}  // namespace nelvo
