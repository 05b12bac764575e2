/*
 * Keeps the debt page in step with the customers provider. `start` subscribes once, and updates
 * then pass through `setCustomers`, which rebuilds the list and the figures and signals the view.
 * Search, filter and sort are merely stored, and take effect when `selection` is next called. A
 * finished write-off invalidates the provider, so its result comes back along the same path.
 */
#include "features/customers/presentation/controllers/debt_management_controller.h"

#include "core/access/access_control.h"
#include "features/customers/presentation/controllers/debt_providers.h"
#include "features/sale/sale.h"

#include <QPointer>

namespace nelvo {

DebtManagementController::DebtManagementController(ProviderContainer* container, QObject* parent)
    : QObject(parent), container_(container) {}

void DebtManagementController::start() {
    if (!container_ || started_) {
        return;
    }
    started_ = true;
    customersWatch_ = container_->listen(
        debtCustomersProvider, this,
        [this](const AsyncValue<std::vector<PosCustomer>>& value) { setCustomers(value); }, true);
}

void DebtManagementController::refresh() {
    if (container_) {
        container_->invalidate(debtCustomersProvider);
    }
}

std::optional<std::string> DebtManagementController::storeId() const {
    if (!container_) {
        return std::nullopt;
    }
    auto store = container_->read(activeStoreIdProvider);
    // An empty id counts as no store, so callers need to test just the optional.
    return store && !store->empty() ? store : std::nullopt;
}

std::optional<std::string> DebtManagementController::branchId() const {
    return container_ ? container_->read(activeBranchIdProvider) : std::nullopt;
}

bool DebtManagementController::mayManage() const {
    return container_ && canCreateCustomers(container_->read(signedInSessionProvider));
}

void DebtManagementController::setCustomers(const AsyncValue<std::vector<PosCustomer>>& value) {
    value_ = value;
    const std::optional<std::string> store = storeId();
    // `listedStore_` changes when a list is built, not when the store does, so the old list stays
    // hidden through loading and errors. A reload of the same store keeps its list visible
    // meanwhile.
    if (store != listedStore_) {
        // Another store's list is not shown while the new one loads.
        list_.reset();
    }
    // A value still marked as loading may carry the previous read's customers, so it is not used
    // to build a list.
    if (const auto* customers = value.valueOrNull(); customers && !value.isLoading()) {
        // One reading of the clock serves both the list and the portfolio, so they are worked out
        // for the same moment. The container is set here, since `start` subscribes only when it
        // is.
        const DateTime now = DateTime::now(*container_->read(posRepositoryProvider)->collaborators().clock);
        list_ = std::make_shared<const DebtCustomerList>(*customers, now);
        portfolio_ = DebtPortfolio::of(list_->customers(), now);
        listedStore_ = store;
    }
    emit customersChanged();
}

// The positions belong to the current `list_`; after `customersChanged` they must be fetched
// again.
std::vector<std::uint32_t> DebtManagementController::selection() const {
    return list_ ? list_->select(search_, filter_, sort_) : std::vector<std::uint32_t>{};
}

QCoro::Task<DebtChangeResult> DebtManagementController::writeOff(PosCustomer customer) {
    const std::optional<std::string> store = storeId();
    if (!container_ || !store) {
        // An empty result, neither done, refused nor failed, tells the caller that nothing was
        // attempted.
        co_return DebtChangeResult{};
    }
    // The controller may be destroyed during the wait, so this guard is tested before `refresh`.
    // `flow` lives in this coroutine's frame and so outlasts the task that uses it.
    QPointer<DebtManagementController> self(this);
    DebtChangeFlow flow(debtChangePorts(*container_));
    QCoro::Task<DebtChangeResult> running =
        debtChangeResult(flow.writeOff(std::move(customer), *store, branchId()));
    const DebtChangeResult result = co_await std::move(running);
    if (self && result.done) {
        refresh();
    }
    co_return result;
}

}  // namespace nelvo
