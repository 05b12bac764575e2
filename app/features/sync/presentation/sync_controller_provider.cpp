/*
 * Connects the sync controller to the application's providers and gives the shell a small set of
 * controls over it. Creating the controller fills its ports with callbacks into the repositories,
 * the realtime service and the provider container, then forwards settings and session changes to
 * it. The controls create it at the first bootstrap and drop it at sign-out, so requests arriving
 * outside that span do nothing. A successful pass flows back through the ports: the status goes to
 * the feed and the data shown by other features is invalidated.
 */
#include "features/sync/presentation/sync_controller_provider.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "features/analytics/analytics.h"
#include "features/auth/auth.h"
#include "features/customers/presentation/controllers/debt_providers.h"
#include "features/documents/documents.h"
#include "features/home_widgets/home_widgets.h"
#include "features/home_widgets/presentation/home_widget_preview_controller.h"
#include "features/marketplace/marketplace.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "features/sync/data/sync_providers.h"
#include "features/sync/data/sync_repository_provider.h"
#include "settings/presentation/app_settings_controller.h"

#include <QObject>
#include <QPointer>

namespace nelvo {

// Touches the container without asking whether it is disposed, so the caller checks first, as the
// afterSuccessfulPass port does. A provider whose data a pass can change belongs in this list, or
// its readers keep the values from before the pass.
void invalidateSyncedData(ProviderContainer& container) {
    container.invalidate(analyticsSnapshotProvider);
    container.invalidate(paymentBreakdownProvider);
    container.invalidate(exchangeRatesProvider);
    container.invalidate(operationalAlertsProvider);
    container.invalidate(productCategoriesProvider);
    container.invalidate(productCatalogProvider);
    container.invalidate(productSearchIndexProvider);
    container.invalidate(customerDirectoryProvider);
    container.invalidate(debtCustomersProvider);
    container.invalidate(salesHistoryProvider);
    container.invalidate(posInventoryBranchStocksProvider);
    OperationsActions::invalidateSynced(container);
    container.invalidate(documentSummaryProvider);
    container.invalidate(documentsProvider);
    container.invalidate(homeWidgetPreviewControllerProvider);
    MarketplaceActions::invalidateLists(container);
}

namespace {

// Folds disposed, loading, failed and signed out into one empty result, so callers can't tell them
// apart. Code that must react to a real sign-out looks at the async state itself, as
// SyncControllerControls::sessionChanged does.
std::optional<AppSession> currentSessionOf(ProviderContainer& container) {
    if (container.isDisposed()) {
        return std::nullopt;
    }
    const auto state = container.read(authControllerProvider);
    if (state.isLoading() || state.hasError()) {
        return std::nullopt;
    }
    const auto* session = state.valueOrNull();
    return session ? *session : std::nullopt;
}

// The callbacks share ownership of the repositories and the realtime service but hold the
// container by plain pointer, so the container object must outlive the ports. The isDisposed()
// checks cover a container that is disposed yet still exists, which can happen when a pass ends
// late.
SyncControllerPorts portsOf(ProviderContainer& container) {
    auto repository = container.read(syncRepositoryProvider);
    auto outbox = container.read(outboxRepositoryProvider);
    auto realtime = container.read(syncRealtimeServiceProvider);
    ProviderContainer* c = &container;

    SyncControllerPorts ports;
    // A plain lambda that hands on the repository's task. Written as a coroutine, it would depend
    // on its closure, and so on the captured repository, staying alive until the task ends.
    ports.runPass = [repository](bool heavy, std::string trigger) {
        return repository->runManualSync(heavy, std::move(trigger));
    };
    ports.loadStatus = [repository] { return repository->loadStatus(); };
    ports.getLiveSnapshot = [repository] { return repository->getLiveSnapshot(); };
    ports.recoverStaleLeases = [outbox] { return outbox->recoverStaleLeases(); };
    ports.nextRetryDueAt = [outbox] { return outbox->nextRetryDueAt(); };
    ports.configureRealtime = [realtime](std::optional<AppSession> session) {
        return realtime->configureForSession(std::move(session));
    };
    ports.settings = [c] { return c->future(appSettingsControllerProvider); };
    ports.currentSession = [c] { return currentSessionOf(*c); };
    ports.refreshPermissions = [c] {
        if (!c->isDisposed()) {
            startGuarded(nullptr, c->notifier(authControllerProvider)->refreshPermissionsSilently(), {}, {},
                         "SyncController.refreshPermissions");
        }
    };
    // The application's own handler: the session-expired message, the session dropped on this
    // device, the sign-in page.
    ports.sessionRefused = [c](std::exception_ptr error) {
        if (!c->isDisposed()) {
            centralErrorHandler(c)(std::move(error));
        }
    };
    ports.afterSuccessfulPass = [c] {
        if (!c->isDisposed()) {
            invalidateSyncedData(*c);
        }
    };
    ports.afterEveryPass = [c] { startHomeWidgetRefresh(*c); };
    ports.publish = [c](const SyncStatusSnapshot& status, const std::string& trigger) {
        if (!c->isDisposed()) {
            c->notifier(syncStatusFeedProvider)->publish(status, trigger);
        }
    };
    // The context object stands for the subscription: the listener is tied to it, and the returned
    // function ends the subscription by deleting it.
    ports.watchConnectivity = [c](std::function<void(bool)> onReading) -> SyncControllerPorts::Unsubscribe {
        auto* context = new QObject;
        c->listen(
            connectivityProvider, context,
            [onReading](const AsyncValue<ConnectivityReading>& reading) {
                // States without a value are skipped, so loading is not reported as a lost
                // connection. The reading is inverted because the port expects online: an offline
                // reading arrives as false.
                if (reading.hasValue()) {
                    onReading(!isOfflineFrom(reading));
                }
            },
            true);
        // The QPointer turns null once the context is deleted, so a second call deletes null and
        // does nothing.
        return [guard = QPointer<QObject>(context)] { delete guard.data(); };
    };
    // Both connections share one context, so a single delete ends status and event delivery
    // together.
    ports.watchRealtime = [realtime](auto onStatus, auto onEvent) -> SyncControllerPorts::Unsubscribe {
        auto* context = new QObject;
        QObject::connect(realtime.get(), &SyncRealtimeService::statusChanged, context, onStatus);
        QObject::connect(realtime.get(), &SyncRealtimeService::eventReceived, context, onEvent);
        return [guard = QPointer<QObject>(context)] { delete guard.data(); };
    };
    return ports;
}

// The shell's controls: the first bootstrap of a signed-in application makes the controller, a
// sign-out drops it without waiting for a pass under way.
class SyncControllerControls final : public SyncEngineControls {
public:
    explicit SyncControllerControls(ProviderContainer& container) : container_(container) {}

    void bootstrap() override {
        if (container_.isDisposed()) {
            return;
        }
        // Created on demand, so a bootstrap after a sign-out gets a new controller, whose own
        // once-only bootstrap counts again. With a controller already held, the repeated call is
        // passed on and ignored there.
        if (!controller_) {
            controller_ = container_.read(syncControllerProvider);
        }
        controller_->bootstrap();
    }
    // Requests from the shell always include the heavy modules. The task isn't awaited, so the
    // caller returns before the pass ends.
    void manualSync(const std::string& trigger) override {
        if (controller_) {
            startGuarded(nullptr, controller_->manualSync(true, trigger), {}, {},
                         "SyncController.manualSync");
        }
    }
    void reloadStatus() override {
        if (controller_) {
            startGuarded(nullptr, controller_->reloadStatus(), {}, {}, "SyncController.reloadStatus");
        }
    }
    void saleCommitted() override {
        if (controller_) {
            controller_->saleCommitted();
        }
    }
    void handleLifecycleState(AppLifecycleState state) override {
        if (controller_) {
            controller_->handleLifecycleState(state);
        }
    }

    // Drops the controller only on a settled answer that holds no session. Loading or failed
    // states keep it, so a session being revalidated doesn't stop sync; a signed-in value keeps it
    // too.
    void sessionChanged(const AsyncValue<std::optional<AppSession>>& session) {
        const auto* value = session.valueOrNull();
        const bool signedOut = session.isData() && value && !*value;
        if (signedOut && controller_ && !container_.isDisposed()) {
            // Releasing this reference alone would not stop the controller, because the provider's
            // dispose callback holds it as well. The invalidation makes the provider let go of it.
            controller_.reset();
            container_.invalidate(syncControllerProvider);
        }
    }

private:
    ProviderContainer& container_;
    // Null before the first bootstrap and after a sign-out; each forwarding method checks it.
    std::shared_ptr<SyncController> controller_;
};

}  // namespace

const Provider<std::shared_ptr<SyncController>> syncControllerProvider{
    "syncControllerProvider", [](Ref& ref) {
        ProviderContainer& container = ref.container();
        auto controller = std::make_shared<SyncController>(portsOf(container));
        // The listeners hold the controller weakly, so a registered callback neither prolongs its
        // life nor reaches it after destruction.
        std::weak_ptr<SyncController> weak = controller;
        ref.listen(appSettingsControllerProvider, [weak](const AsyncValue<AppSettings>& settings) {
            auto held = weak.lock();
            if (held && settings.hasValue()) {
                held->settingsChanged(*settings.valueOrNull());
            }
        });
        // The new state is not passed along: the controller can read the session through its
        // currentSession port, which gives none while loading or failed.
        ref.listen(authControllerProvider, [weak](const auto&) {
            if (auto held = weak.lock()) {
                held->sessionChanged();
            }
        });
        // Holds the controller strongly, so it still exists when the provider is disposed and its
        // timers and subscriptions can be cancelled.
        ref.onDispose([controller] { controller->dispose(); });
        // Not awaited: readers may receive the controller before start() has finished.
        startGuarded(nullptr, controller->start(), {}, {}, "SyncController.start");
        return controller;
    }};

// Replaces the controls provider with one backed by the real controller. Making the controls
// creates no controller yet; that waits for bootstrap().
void attachSyncEngine(ProviderContainer& container) {
    container.overrideWith(syncEngineControlsProvider, [](Ref& ref) -> std::shared_ptr<SyncEngineControls> {
        auto controls = std::make_shared<SyncControllerControls>(ref.container());
        std::weak_ptr<SyncControllerControls> weak = controls;
        ref.listen(authControllerProvider, [weak](const AsyncValue<std::optional<AppSession>>& session) {
            if (auto held = weak.lock()) {
                held->sessionChanged(session);
            }
        });
        return controls;
    });
}

}  // namespace nelvo
