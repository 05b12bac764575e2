#pragma once

#include "core/time/clock.h"
#include "features/sync/domain/sync_diagnostics_snapshot.h"

#include <QCoroTask>

#include <functional>

namespace nelvo {

// Runs the probe and turns its outcome into a health result; never throws. An error answer of the
// service counts as reachable with its status and latency; no answer at all (time-out, refused
// connection, any other failure) as not reachable.
QCoro::Task<ApiHealth> checkApiHealth(std::function<QCoro::Task<void>()> probe,
                                      const Clock& clock = SystemClock::shared());

}  // namespace nelvo
