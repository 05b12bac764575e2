#include "features/products/presentation/controllers/branch_stock_reads.h"

#include "core/state/state.h"
#include "features/products/domain/inventory_stock_merge.h"
#include "features/sale/sale.h"

#include <QPointer>

namespace nelvo {
namespace {

// The branch's stock index as it stands now, or none when the screen is gone.
std::shared_ptr<const InventoryStockIndex> stocksNow(const ContainerWhileOpen& container) {
    ProviderContainer* open = container();
    return open ? open->read(posInventoryBranchStockIndexProvider) : nullptr;
}

}  // namespace

ContainerWhileOpen containerWhileAlive(ProviderContainer* container, QObject* screen) {
    return [container, screen = QPointer<QObject>(screen)]() -> ProviderContainer* {
        return screen ? container : nullptr;
    };
}

QCoro::Task<std::vector<PosProduct>> readProductsWithBranchStock(ContainerWhileOpen container,
                                                                 std::vector<std::string> ids) {
    ProviderContainer* open = container();
    if (!open) {
        co_return std::vector<PosProduct>{};
    }
    // Held across the read: a rebuilt provider must not free the repository under it.
    const auto repository = open->read(posRepositoryProvider);
    QCoro::Task<std::vector<PosProduct>> reading = repository->productsByIds(std::move(ids));
    std::vector<PosProduct> products = co_await std::move(reading);
    if (const auto stocks = stocksNow(container)) {
        co_return mergeInventoryStocksIntoProductCatalog(std::move(products), *stocks);
    }
    co_return products;
}

QCoro::Task<std::vector<PosProductCard>> readProductCardsWithBranchStock(ContainerWhileOpen container,
                                                                         std::vector<std::string> ids) {
    ProviderContainer* open = container();
    if (!open) {
        co_return std::vector<PosProductCard>{};
    }
    const auto repository = open->read(posRepositoryProvider);
    QCoro::Task<std::vector<PosProductCard>> reading = repository->productCards(std::move(ids));
    std::vector<PosProductCard> cards = co_await std::move(reading);
    if (const auto stocks = stocksNow(container)) {
        mergeInventoryStocksIntoCards(cards, *stocks);
    }
    co_return cards;
}

QCoro::Task<ProductListing> readProductListingWithBranchStock(ContainerWhileOpen container,
                                                              ProductSearchRequest request,
                                                              std::size_t cardCount) {
    ProviderContainer* open = container();
    if (!open) {
        co_return ProductListing{};
    }
    const auto repository = open->read(posRepositoryProvider);
    QCoro::Task<ProductListing> reading = repository->productListing(std::move(request), cardCount);
    ProductListing listing = co_await std::move(reading);
    if (const auto stocks = stocksNow(container)) {
        mergeInventoryStocksIntoCards(listing.cards, *stocks);
    }
    co_return listing;
}

}  // namespace nelvo
