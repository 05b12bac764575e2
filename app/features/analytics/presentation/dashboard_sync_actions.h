#pragma once

#include "core/state/state.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <string>

namespace nelvo {

// What the dashboard asks of the sync engine: an awaited manual pass ("manual" or "retry") and the
// report of a dismissed banner. The application's default drives the sync controller and the sync
// repository; tests put their own.
struct DashboardSyncActions {
    std::function<QCoro::Task<void>(std::string trigger)> manualSync;
    std::function<QCoro::Task<void>(std::int64_t failedJobs, std::int64_t pendingJobs)> dismissBanner;
};

extern const Provider<DashboardSyncActions> dashboardSyncActionsProvider;

}  // namespace nelvo
