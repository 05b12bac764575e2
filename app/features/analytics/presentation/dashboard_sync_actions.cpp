/*
 * Builds the dashboard's two sync callbacks, each a coroutine that looks up its controller or
 * repository in the provider container when called, so building the actions starts no sync work.
 */
#include "features/analytics/presentation/dashboard_sync_actions.h"

#include "features/sync/sync.h"

namespace nelvo {

const Provider<DashboardSyncActions> dashboardSyncActionsProvider{
    "dashboardSyncActionsProvider", [](Ref& ref) {
        ProviderContainer* container = &ref.container();
        DashboardSyncActions actions;
        actions.manualSync = [container](std::string trigger) -> QCoro::Task<void> {
            // Covers a container that is disposed but still allocated; the captured pointer is
            // bare, so the container object must outlive these callbacks.
            if (container->isDisposed()) {
                co_return;
            }
            const std::shared_ptr<SyncController> controller = container->read(syncControllerProvider);
            // A null controller makes the call finish without a sync.
            if (controller) {
                co_await controller->manualSync(true, std::move(trigger));
            }
        };
        actions.dismissBanner = [container](std::int64_t failed, std::int64_t pending) -> QCoro::Task<void> {
            if (container->isDisposed()) {
                co_return;
            }
            const std::shared_ptr<SyncRepository> repository = container->read(syncRepositoryProvider);
            co_await repository->dismissBanner(failed, pending);
        };
        return actions;
    }};

}  // namespace nelvo
