/*
 * Connects the dashboard to the sync engine and the analytics snapshot through a provider
 * container. The sync operations are looked up at each call and may be unset, in which case that
 * step is skipped. Refresh is awaited by its caller and passes failures on, while retry and
 * dismissal are started and left to run.
 */
#include "features/analytics/presentation/controllers/dashboard_controller.h"

#include "core/async/start_guarded.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/dashboard_sync_actions.h"

#include <QPointer>

namespace nelvo {

// The container is borrowed and never deleted here.
DashboardController::DashboardController(ProviderContainer* container, QObject* parent)
    : QObject(parent), container_(container) {}

std::pair<std::int64_t, std::int64_t> DashboardController::syncCounts() const {
    if (!container_) {
        return {0, 0};
    }
    const SyncFeedState feed = container_->read(syncStatusFeedProvider);
    if (!feed.status) {
        return {0, 0};
    }
    return {feed.status->pendingJobs, feed.status->failedJobs};
}

QCoro::Task<void> DashboardController::refresh() {
    if (!container_) {
        co_return;
    }
    // The controller can be destroyed while the coroutine is suspended; the QPointer then turns
    // null, and members must not be touched.
    QPointer<DashboardController> self(this);
    ProviderContainer* container = container_;
    ++pageFetches_;
    // The error is held back so that the page's fetch count drops on failure too, before the
    // caller hears of it.
    std::exception_ptr failure;
    try {
        const DashboardSyncActions actions = container->read(dashboardSyncActionsProvider);
        if (actions.manualSync) {
            co_await actions.manualSync("manual");
        }
        // Checked again after the sync, since page or container may have gone meanwhile. A failed
        // sync jumps past this, so the snapshot is not fetched.
        if (self && !container->isDisposed()) {
            co_await container->notifier(analyticsSnapshotProvider)->refresh();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        --pageFetches_;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void DashboardController::retrySync(std::function<void(std::exception_ptr)> onError) {
    if (!container_) {
        return;
    }
    const DashboardSyncActions actions = container_->read(dashboardSyncActionsProvider);
    if (actions.manualSync) {
        // The failure goes to the caller's handler, whereas a failed dismissal is only logged.
        startGuarded(this, actions.manualSync("retry"), {}, std::move(onError), "dashboard retry");
    }
}

void DashboardController::reportBannerDismissed(std::int64_t failed, std::int64_t pending) {
    if (!container_) {
        return;
    }
    const DashboardSyncActions actions = container_->read(dashboardSyncActionsProvider);
    if (actions.dismissBanner) {
        startGuarded(
            this, actions.dismissBanner(failed, pending), {},
            [](std::exception_ptr error) {
                static const NelvoLogger logger("DashboardController");
                logger.warning("dashboard_banner_dismiss_failed", nullptr, errorText(error));
            },
            "dashboard banner dismiss");
    }
}

}  // namespace nelvo
