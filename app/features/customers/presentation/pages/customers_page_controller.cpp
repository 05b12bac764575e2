/*
 * Follows the store's customer directory and turns each new one into a search index for the page.
 * take() stores the value and announces it at once, while the index follows after an asynchronous
 * read of extra columns. The remaining methods pass requests on to the providers.
 */
#include "features/customers/presentation/pages/customers_page_controller.h"

#include "core/async/start_guarded.h"
#include "features/customers/presentation/controllers/customer_page_providers.h"
#include "features/sale/sale.h"

#include <QPointer>

namespace nelvo {

CustomersPageController::CustomersPageController(ProviderContainer* container, QObject* parent)
    : QObject(parent), container_(container) {}

void CustomersPageController::watch() {
    container_->listen(
        customerDirectoryProvider, this, [this](const DirectoryValue& value) { take(value); }, true);
}

void CustomersPageController::take(const DirectoryValue& value) {
    directory_ = value;
    const auto* directory = value.valueOrNull();
    const std::shared_ptr<const CustomerDirectory> current = directory ? *directory : nullptr;
    // A directory already indexed, or one carried by a value that is still loading, starts no
    // second read.
    if (current && current != indexed_ && !value.isLoading()) {
        indexed_ = current;
        // Numbers the reads so that a late one is dropped: if directory A starts read 1 and B read
        // 2, A's result finds the counter at 2 and is ignored.
        const int generation = ++indexGeneration_;
        const CustomerPageExtrasReader read = container_->read(customerPageExtrasReaderProvider);
        QCoro::Task<CustomerPageExtras> reading = read(container_->read(activeStoreIdProvider).value_or(""));
        QPointer<CustomersPageController> self(this);
        const auto build = [self, generation, current](const CustomerPageExtras& extras) {
            if (!self || generation != self->indexGeneration_) {
                return;
            }
            self->index_ = std::make_shared<const CustomerPageIndex>(current, extras);
            emit self->indexChanged();
        };
        // Without its extra columns the list still shows.
        startGuarded<CustomerPageExtras>(this, std::move(reading), build,
                                         [build](std::exception_ptr) { build(CustomerPageExtras{}); });
    } else if (!current && !value.isLoading()) {
        // Forgetting the indexed directory lets the same one be indexed again if it returns after
        // an error.
        indexed_.reset();
        index_.reset();
    }
    emit directoryChanged();
}

std::optional<CustomersPageController::DirectoryValue> CustomersPageController::settledDirectory() const {
    DirectoryValue value = container_->read(customerDirectoryProvider);
    // An error counts as settled too; only loading gives nullopt.
    if (value.isLoading()) {
        return std::nullopt;
    }
    return value;
}

QCoro::Task<bool> CustomersPageController::refresh() const {
    return container_->read(posDataActionsProvider)->refreshCustomers();
}

QCoro::Task<std::optional<PosCustomer>> CustomersPageController::customer(std::string customerId) const {
    return container_->read(posRepositoryProvider)->customer(std::move(customerId));
}

void CustomersPageController::invalidateDirectory() const {
    container_->invalidate(customerDirectoryProvider);
}

}  // namespace nelvo
