#pragma once

#include "features/sale/data/datasources/pos_local_data_source.h"

#include <QCoroTask>

#include <optional>
#include <string>

namespace nelvo {

// The stored sale of that local id, one row read; none when there is none or its row no longer
// decodes.
QCoro::Task<std::optional<PosSaleRecord>> readStoredSale(std::shared_ptr<PosLocalDataSource> local,
                                                         std::string localId);

}  // namespace nelvo
