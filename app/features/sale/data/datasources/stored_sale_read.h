#pragma once

#include "features/sale/data/datasources/sale_local_store.h"

#include <QCoroTask>

#include <optional>
#include <string>

namespace nelvo {

// The stored sale of that local id, one row read; none when there is none or its row no longer
// decodes.
QCoro::Task<std::optional<PosSaleRecord>> readStoredSale(std::shared_ptr<SaleLocalStore> sales,
                                                         std::string localId);

}  // namespace nelvo
