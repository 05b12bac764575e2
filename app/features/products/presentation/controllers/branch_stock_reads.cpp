/*
 * Reads products, cards or a listing from the repository and lays the active branch's stock over
 * the result. The three public functions only supply a read step and a merge step;
 * readThenLayBranchStock runs them in a fixed order: ask for the container, await the read, ask
 * again, merge. Asking twice is what lets a screen close during the read without its container
 * being touched afterwards.
 */
#include "features/products/presentation/controllers/branch_stock_reads.h"

#include "core/state/state.h"
#include "features/products/domain/inventory_stock_merge.h"
#include "features/sale/sale.h"

#include <QPointer>

namespace nelvo {
namespace {

// `read` over the repository while the screen is open, with `lay` laying the branch's stock over
// what it read once it is back, if the screen still is. Nothing when the screen is gone first.
template <class Result, class Read, class Lay>
QCoro::Task<Result> readThenLayBranchStock(ContainerWhileOpen container, Read read, Lay lay) {
    // This pointer is good only up to the first suspension, so it must not be used after the
    // co_await.
    ProviderContainer* open = container();
    if (!open) {
        co_return Result{};
    }
    // Held across the read: a rebuilt provider must not free the repository under it.
    const std::shared_ptr<PosRepository> repository = open->read(posRepositoryProvider);
    // `read` is a by-value parameter and so lives in the coroutine frame, which keeps its captures
    // alive while the read is suspended.
    QCoro::Task<Result> reading = read(*repository);
    Result result = co_await std::move(reading);
    // Asks anew because the screen may have closed meanwhile. The stock index is read only here,
    // after the wait, so that it is the current one.
    if (ProviderContainer* still = container()) {
        lay(result, *still->read(posInventoryBranchStockIndexProvider));
    }
    co_return result;
}

}  // namespace

ContainerWhileOpen containerWhileAlive(ProviderContainer* container, QObject* screen) {
    // QPointer turns null when the screen is destroyed, but the container is a plain pointer that
    // nothing tracks, so it has to live at least as long as the screen.
    return [container, screen = QPointer<QObject>(screen)]() -> ProviderContainer* {
        return screen ? container : nullptr;
    };
}

QCoro::Task<std::vector<PosProduct>> readProductsWithBranchStock(ContainerWhileOpen container,
                                                                 std::vector<std::string> ids) {
    return readThenLayBranchStock<std::vector<PosProduct>>(
        std::move(container),
        [ids = std::move(ids)](PosRepository& repository) mutable {
            return repository.productsByIds(std::move(ids));
        },
        [](std::vector<PosProduct>& products, const InventoryStockIndex& stocks) {
            products = mergeInventoryStocksIntoProductCatalog(std::move(products), stocks);
        });
}

QCoro::Task<std::vector<PosProductCard>> readProductCardsWithBranchStock(ContainerWhileOpen container,
                                                                         std::vector<std::string> ids) {
    return readThenLayBranchStock<std::vector<PosProductCard>>(
        std::move(container),
        [ids = std::move(ids)](PosRepository& repository) mutable {
            return repository.productCards(std::move(ids));
        },
        [](std::vector<PosProductCard>& cards, const InventoryStockIndex& stocks) {
            mergeInventoryStocksIntoCards(cards, stocks);
        });
}

QCoro::Task<ProductListing> readProductListingWithBranchStock(ContainerWhileOpen container,
                                                              ProductSearchRequest request,
                                                              std::size_t cardCount) {
    return readThenLayBranchStock<ProductListing>(
        std::move(container),
        [request = std::move(request), cardCount](PosRepository& repository) mutable {
            return repository.productListing(std::move(request), cardCount);
        },
        [](ProductListing& listing, const InventoryStockIndex& stocks) {
            // Only the cards take the branch stock; the rest of the listing stays as the
            // repository returned it.
            mergeInventoryStocksIntoCards(listing.cards, stocks);
        });
}

}  // namespace nelvo
