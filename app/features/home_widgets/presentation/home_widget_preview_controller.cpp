/*
 * Feeds the preview page with a home widget payload, as the value, loading or error state of an
 * async notifier. A signed-in session has the repository build a new payload, while without one
 * its cached payload is handed on.
 */
#include "features/home_widgets/presentation/home_widget_preview_controller.h"

#include "core/state/state.h"
#include "features/home_widgets/data/home_widget_providers.h"
#include "features/sale/sale.h"

namespace nelvo {

QCoro::Task<std::optional<NelvoHomeWidgetsPayload>> HomeWidgetPreviewController::build() {
    // Watching the session makes its changes run this again, whereas the repository is only read
    // and triggers nothing.
    const std::optional<AppSession> session = ref().watch(signedInSessionProvider);
    const std::shared_ptr<HomeWidgetRepository> repository = ref().read(homeWidgetRepositoryProvider);
    if (!session) {
        co_return repository->readCachedPayload();
    }
    QCoro::Task<NelvoHomeWidgetsPayload> building = repository->refresh(*session);
    co_return co_await std::move(building);
}

QCoro::Task<void> HomeWidgetPreviewController::refresh() {
    const std::shared_ptr<HomeWidgetRepository> repository = ref().read(homeWidgetRepositoryProvider);
    const std::optional<AppSession> session = currentHomeWidgetSession(ref().container());
    if (!session) {
        setState(AsyncValue<std::optional<NelvoHomeWidgetsPayload>>::data(repository->readCachedPayload()));
        co_return;
    }
    setState(AsyncValue<std::optional<NelvoHomeWidgetsPayload>>::loading());
    try {
        QCoro::Task<NelvoHomeWidgetsPayload> building = repository->refresh(*session);
        NelvoHomeWidgetsPayload payload = co_await std::move(building);
        // The notifier may have been unmounted while the repository worked, so the state is set
        // only if it is still mounted. The catch branch checks the same.
        if (isMounted()) {
            setState(AsyncValue<std::optional<NelvoHomeWidgetsPayload>>::data(std::move(payload)));
        }
    } catch (...) {
        if (isMounted()) {
            setState(AsyncValue<std::optional<NelvoHomeWidgetsPayload>>::error(std::current_exception()));
        }
    }
}

}  // namespace nelvo
