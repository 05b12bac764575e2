#include "features/products/presentation/controllers/branch_stock_reads.h"

#include "core/state/state.h"
#include "features/products/domain/inventory_stock_merge.h"
#include "features/sale/sale.h"

namespace nelvo {

QCoro::Task<std::vector<PosProduct>> readProductsWithBranchStock(ProviderContainer* container,
                                                                 std::vector<std::string> ids) {
    auto repository = container->read(posRepositoryProvider);
    const std::shared_ptr<const InventoryStockIndex> stocks =
        container->read(posInventoryBranchStockIndexProvider);
    QCoro::Task<std::vector<PosProduct>> reading = repository->productsByIds(std::move(ids));
    std::vector<PosProduct> products = co_await std::move(reading);
    co_return mergeInventoryStocksIntoProductCatalog(std::move(products), *stocks);
}

QCoro::Task<std::vector<PosProductCard>> readProductCardsWithBranchStock(ProviderContainer* container,
                                                                         std::vector<std::string> ids) {
    auto repository = container->read(posRepositoryProvider);
    const std::shared_ptr<const InventoryStockIndex> stocks =
        container->read(posInventoryBranchStockIndexProvider);
    QCoro::Task<std::vector<PosProductCard>> reading = repository->productCards(std::move(ids));
    std::vector<PosProductCard> cards = co_await std::move(reading);
    mergeInventoryStocksIntoCards(cards, *stocks);
    co_return cards;
}

QCoro::Task<ProductListing> readProductListingWithBranchStock(ProviderContainer* container,
                                                              ProductSearchRequest request,
                                                              std::size_t cardCount) {
    auto repository = container->read(posRepositoryProvider);
    const std::shared_ptr<const InventoryStockIndex> stocks =
        container->read(posInventoryBranchStockIndexProvider);
    QCoro::Task<ProductListing> reading = repository->productListing(std::move(request), cardCount);
    ProductListing listing = co_await std::move(reading);
    mergeInventoryStocksIntoCards(listing.cards, *stocks);
    co_return listing;
}

}  // namespace nelvo
