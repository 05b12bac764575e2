/*
 * Refreshes the counting data on a timer and loads the products needed before a session is
 * created, reaching providers through the callbacks that countingPorts builds. Each tick asks
 * shown_ first and then starts the refresh; both kinds of work run through startGuarded. Polling
 * and create preparation each keep a flag that turns away a second start.
 */
#include "features/operations/presentation/components/counting/inventory_counting_controller.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "features/operations/presentation/components/counting/inventory_counting_services.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/sale.h"
#include "platform/connectivity/periodic_ticker.h"

namespace nelvo {

CountingPorts countingPorts(ProviderContainer* container) {
    CountingPorts ports;
    ports.ticker = container->read(inventoryCountingTickerFactoryProvider);
    ports.refresh = [container]() -> QCoro::Task<void> {
        // Held as a local of the coroutine, so the actions object stays alive until the refresh
        // ends.
        const std::shared_ptr<OperationsActions> actions = container->read(operationsActionsProvider);
        QCoro::Task<void> refreshing = actions->refreshInventoryCounting();
        co_await std::move(refreshing);
    };
    ports.categoryCarriers = [container](std::string storeId) -> QCoro::Task<std::vector<PosProduct>> {
        QCoro::Task<std::vector<PosProduct>> reading =
            container->read(posRepositoryProvider)->productCategoryCarriers(std::move(storeId));
        co_return co_await std::move(reading);
    };
    ports.reportError = centralErrorHandler(container);
    return ports;
}

// The ticker is made from ports_ because the parameter has been moved from by then; ports_ must
// therefore be declared before ticker_.
InventoryCountingController::InventoryCountingController(CountingPorts ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)), ticker_(ports_.ticker ? ports_.ticker() : nullptr) {}

InventoryCountingController::~InventoryCountingController() {
    // The tick callback captures this, so the ticker is stopped before the object goes.
    if (ticker_) {
        ticker_->stop();
    }
}

void InventoryCountingController::startPolling(std::chrono::milliseconds interval,
                                               std::function<bool()> shown) {
    // A second start is ignored and the first interval and shown check stay in force until
    // stopPolling().
    if (polling_ || !ticker_) {
        return;
    }
    polling_ = true;
    shown_ = std::move(shown);
    ticker_->start(interval, [this] { tick(); });
}

void InventoryCountingController::stopPolling() {
    if (polling_ && ticker_) {
        ticker_->stop();
    }
    polling_ = false;
}

void InventoryCountingController::tick() {
    // The ticker keeps running while hidden, so refreshing resumes at the next tick after the page
    // shows again. An empty check counts as shown.
    if (shown_ && !shown_()) {
        return;
    }
    startGuarded(this, ports_.refresh(), {}, ports_.reportError, "count refresh");
}

bool InventoryCountingController::prepareCreateSession(std::string storeId,
                                                       std::function<void(std::vector<PosProduct>)> ready) {
    // When this returns false, `ready` is not called for the refused request.
    if (preparingCreate_) {
        return false;
    }
    preparingCreate_ = true;
    startGuarded<std::vector<PosProduct>>(
        this, ports_.categoryCarriers(std::move(storeId)),
        [this, ready](std::vector<PosProduct> carriers) {
            // Cleared before `ready` runs, so the callback may itself begin another preparation.
            preparingCreate_ = false;
            ready(std::move(carriers));
        },
        [this, ready](std::exception_ptr error) {
            preparingCreate_ = false;
            if (ports_.reportError) {
                ports_.reportError(error);
            }
            // A failure still calls `ready`, with an empty list, so the caller can carry on
            // without categories.
            ready({});
        },
        "count categories");
    return true;
}

}  // namespace nelvo
