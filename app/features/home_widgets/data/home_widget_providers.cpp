/*
 * Wires the home-widget refresh together: a local data source and a snapshot service feed one
 * repository, and two entry points start its refresh. Both take the session at the moment of the
 * call and do nothing when there is none. One hands back a task to await, the other lets it run
 * on. The closures keep a raw pointer to the container, so it must outlive them.
 */
#include "features/home_widgets/data/home_widget_providers.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "features/sale/sale.h"

namespace nelvo {

const Provider<std::shared_ptr<HomeWidgetLocalDataSource>> homeWidgetLocalDataSourceProvider{
    "homeWidgetLocalDataSourceProvider", [](Ref& ref) {
        // The data source holds the clock by reference, so a clock put in place of the default
        // must live as long as it does.
        return std::make_shared<HomeWidgetLocalDataSource>(ref.read(appDatabaseProvider),
                                                           *ref.read(homeWidgetClockProvider));
    }};

const Provider<std::shared_ptr<const HomeWidgetSnapshotService>> homeWidgetSnapshotServiceProvider{
    "homeWidgetSnapshotServiceProvider",
    [](Ref&) { return std::make_shared<const HomeWidgetSnapshotService>(); }};

const Provider<std::shared_ptr<HomeWidgetRepository>> homeWidgetRepositoryProvider{
    "homeWidgetRepositoryProvider", [](Ref& ref) {
        ProviderContainer* container = &ref.container();
        return std::make_shared<HomeWidgetRepository>(
            ref.read(homeWidgetLocalDataSourceProvider), ref.read(homeWidgetSnapshotServiceProvider),
            [container] { return !container->isDisposed() && container->read(isOfflineProvider); });
    }};

std::optional<AppSession> currentHomeWidgetSession(ProviderContainer& container) {
    if (container.isDisposed()) {
        return std::nullopt;
    }
    return container.read(signedInSessionProvider);
}

const Provider<std::function<QCoro::Task<void>()>> homeWidgetRefreshProvider{
    "homeWidgetRefreshProvider", [](Ref& ref) -> std::function<QCoro::Task<void>()> {
        ProviderContainer* container = &ref.container();
        return [container]() -> QCoro::Task<void> {
            std::optional<AppSession> session = currentHomeWidgetSession(*container);
            if (!session) {
                co_return;
            }
            // This local copy keeps the repository alive while the coroutine is suspended. The
            // captured container is not touched after the co_await, so disposal during a refresh
            // does no harm here.
            const std::shared_ptr<HomeWidgetRepository> repository =
                container->read(homeWidgetRepositoryProvider);
            QCoro::Task<void> refreshing = repository->refreshIfAuthenticated(std::move(session));
            co_await std::move(refreshing);
        };
    }};

void startHomeWidgetRefresh(ProviderContainer& container) {
    std::optional<AppSession> session = currentHomeWidgetSession(container);
    if (!session) {
        return;
    }
    // Never throws; the task goes on by itself.
    (void)container.read(homeWidgetRepositoryProvider)->refreshIfAuthenticated(std::move(session));
}

}  // namespace nelvo
