#pragma once

#include "core/state/provider.h"
#include "core/time/clock.h"
#include "features/data_transfer/data/data_transfer_remote_data_source.h"

#include <memory>

namespace nelvo {

// The session is the session controller's at the moment of each call.
extern const Provider<std::shared_ptr<DataTransferRemoteDataSource>> dataTransferRemoteDataSourceProvider;

// The time an export is named after.
inline const Provider<const Clock*> dataTransferClockProvider{
    "dataTransferClockProvider", [](Ref&) -> const Clock* { return &SystemClock::shared(); }};

}  // namespace nelvo
