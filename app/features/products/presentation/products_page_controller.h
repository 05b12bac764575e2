#pragma once

#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"
#include "features/products/domain/products_catalogue_filter.h"
#include "features/products/presentation/controllers/branch_stock_reads.h"

#include <QCoroTask>

#include <cstddef>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// What the products page reads of the catalogue and changes in it: the cards and products it
// shows (with the branch's stock), a refresh from the service, a product's deletion or switch,
// and the catalogue's lists read again after a change.
class ProductsPageController {
public:
    // The reads of the page's rows stop touching the container once `page` is gone.
    ProductsPageController(ProviderContainer* container, QObject* page)
        : container_(container), whileOpen_(containerWhileAlive(container, page)) {}

    QCoro::Task<std::vector<PosProductCard>> fetchCards(std::vector<std::string> ids) const;
    // The page's list of the store for `filters` (see productsListRequest): its first `cardCount`
    // ids with their cards, in one read.
    QCoro::Task<ProductListing> fetchListing(std::string storeId, ProductsFilterValues filters,
                                             std::size_t cardCount) const;
    QCoro::Task<std::vector<PosProduct>> fetchProducts(std::vector<std::string> ids) const;
    // The service's catalogue into the device's; false when it did not run.
    QCoro::Task<bool> refresh() const;
    QCoro::Task<void> deleteProduct(const std::string& productId) const;
    // The product saved with its active switch the other way.
    QCoro::Task<PosProduct> toggleActive(const PosProduct& product) const;
    // The catalogue's lists (and with `categories` its categories) are read again when next shown.
    void invalidateCatalogue(bool categories) const;

private:
    ProviderContainer* container_;
    ContainerWhileOpen whileOpen_;
};

}  // namespace nelvo
