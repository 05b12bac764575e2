#pragma once

#include "core/state/state.h"
#include "features/cash_drawer/data/cash_drawer_remote_data_source.h"

#include <memory>

namespace nelvo {

// The one cash drawer client, reading the signed-in session afresh at every call.
extern const Provider<std::shared_ptr<CashDrawerRemoteDataSource>> cashDrawerRemoteDataSourceProvider;

}  // namespace nelvo
