#pragma once

#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"

#include <QCoroTask>

#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// Products and grid cards read by id with the active branch's stock laid over them, as every
// catalogue screen shows them. The stock index is taken before the read waits, so a screen closed
// meanwhile leaves nothing behind to read.
QCoro::Task<std::vector<PosProduct>> readProductsWithBranchStock(ProviderContainer* container,
                                                                 std::vector<std::string> ids);
QCoro::Task<std::vector<PosProductCard>> readProductCardsWithBranchStock(ProviderContainer* container,
                                                                         std::vector<std::string> ids);

}  // namespace nelvo
