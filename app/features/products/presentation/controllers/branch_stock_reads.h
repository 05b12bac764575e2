#pragma once

#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"

#include <QCoroTask>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QObject;

namespace nelvo {

class ProviderContainer;
struct ProductSearchRequest;

// The container of the screen that reads, while that screen is open; null once it is gone.
using ContainerWhileOpen = std::function<ProviderContainer*()>;
// `container` for as long as `screen` lives.
ContainerWhileOpen containerWhileAlive(ProviderContainer* container, QObject* screen);

// Products and grid cards read by id with the active branch's stock laid over them, as every
// catalogue screen shows them. The stock is taken once the read is back, so a stock change that
// came in while it ran is the one shown. A screen gone before the read starts gets nothing; one
// gone while it ran gets the rows without their stock, and its container is not touched again.
QCoro::Task<std::vector<PosProduct>> readProductsWithBranchStock(ContainerWhileOpen container,
                                                                 std::vector<std::string> ids);
QCoro::Task<std::vector<PosProductCard>> readProductCardsWithBranchStock(ContainerWhileOpen container,
                                                                         std::vector<std::string> ids);
// A search's first ids with the cards of its first `cardCount`, in one read, the cards as above.
QCoro::Task<ProductListing> readProductListingWithBranchStock(ContainerWhileOpen container,
                                                              ProductSearchRequest request,
                                                              std::size_t cardCount);

}  // namespace nelvo
