#pragma once

#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"

#include <QCoroTask>

#include <cstddef>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;
struct ProductSearchRequest;

// Products and grid cards read by id with the active branch's stock laid over them, as every
// catalogue screen shows them. The stock index is taken before the read waits, so a screen closed
// meanwhile leaves nothing behind to read.
QCoro::Task<std::vector<PosProduct>> readProductsWithBranchStock(ProviderContainer* container,
                                                                 std::vector<std::string> ids);
QCoro::Task<std::vector<PosProductCard>> readProductCardsWithBranchStock(ProviderContainer* container,
                                                                         std::vector<std::string> ids);
// A search's first ids with the cards of its first `cardCount`, in one read, the cards as above.
QCoro::Task<ProductListing> readProductListingWithBranchStock(ProviderContainer* container,
                                                              ProductSearchRequest request,
                                                              std::size_t cardCount);

}  // namespace nelvo
