/*
 * Pulls the store's products and customers on request and then makes the lists reload. The full
 * product refresh runs catalogue, inventory and cart in that order, with only the first two inside
 * the retry loop. A screen that opens first asks whether the stored catalogue is current and goes
 * on to the full refresh only when it is not. One flag for products and one for customers turn
 * away overlapping requests. The provider at the end ties the callbacks to the state container and
 * a shared `alive` flag.
 */
#include "features/sale/presentation/controllers/pos_data_actions.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/operations/operations.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "settings/presentation/app_settings_controller.h"

#include <algorithm>
#include <exception>

namespace nelvo {
namespace {

// Rethrows the stored failure to sort it by type, so `failure` must not be null. An API error
// without a status counts as 0 and is final, as is a 404; a 503 is tried again. Any other
// exception type counts as transient.
bool isRetryable(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NelvoApiException& error) {
        const int status = error.statusCode().value_or(0);
        return status >= 500 || status == 408 || status == 429;
    } catch (...) {
        return true;
    }
}

bool hasStore(const std::optional<std::string>& storeId) {
    return storeId && !storeId->empty();
}

}  // namespace

PosDataActions::PosDataActions(PosDataActionsCollaborators collaborators) : c_(std::move(collaborators)) {
    if (!c_.wait) {
        c_.wait = timerRetryDelay();
    }
}

std::chrono::milliseconds PosDataActions::retryWait(int failedTries) {
    // Doubles from 600 ms: 1 failed try gives 600, 2 give 1,200, 3 give 2,400, and 4 would give
    // 4,800 but are cut to 4,000. The `max` keeps the shift count from going negative for 0.
    const std::int64_t wait = 600LL << std::max(0, failedTries - 1);
    return std::chrono::milliseconds(std::min<std::int64_t>(wait, 4000));
}

// `action` is held by value in this coroutine's frame, so a lambda coroutine passed in keeps its
// captures for as long as a try is running.
QCoro::Task<void> PosDataActions::_withExponentialRetry(std::function<QCoro::Task<void>()> action) {
    for (int tries = 1;; ++tries) {
        std::exception_ptr failure;
        try {
            QCoro::Task<void> running = action();
            co_await std::move(running);
            co_return;
        } catch (...) {
            // Kept for later because C++ forbids `co_await` inside a catch handler, and the wait
            // needs one.
            failure = std::current_exception();
        }
        if (tries >= kMaxTries || !isRetryable(failure)) {
            std::rethrow_exception(failure);
        }
        QCoro::Task<void> waiting = c_.wait(retryWait(tries));
        co_await std::move(waiting);
        if (c_.ownerAlive && !c_.ownerAlive()) {
            std::rethrow_exception(failure);
        }
    }
}

QCoro::Task<bool> PosDataActions::refreshProducts() {
    // Holds this object across the suspensions below. It is null, without an exception, when no
    // shared pointer owns the object; the caller must then keep it alive.
    const std::shared_ptr<PosDataActions> keep = weak_from_this().lock();
    const std::optional<std::string> storeId = c_.activeStoreId();
    if (!hasStore(storeId) || refreshingProducts_) {
        co_return false;
    }
    // No suspension lies between the test and this line, so on one thread two calls cannot both
    // get past it.
    refreshingProducts_ = true;
    bool succeeded = false;
    try {
        const std::optional<std::string> branchId = c_.activeBranchId ? c_.activeBranchId() : std::nullopt;
        const std::shared_ptr<PosRepository> repository = c_.repository();
        // The lambda may capture by reference because this frame, with `storeId`, `branchId` and
        // `repository`, stays in place until `pulling` ends. A failed inventory pull repeats the
        // catalogue pull too, as both belong to one try.
        QCoro::Task<void> pulling = _withExponentialRetry([&]() -> QCoro::Task<void> {
            QCoro::Task<void> catalogue = repository->bootstrapCatalog(*storeId);
            co_await std::move(catalogue);
            if (c_.pullInventory) {
                QCoro::Task<void> inventory = c_.pullInventory(*storeId, branchId);
                co_await std::move(inventory);
            }
        });
        co_await std::move(pulling);
        // Comes after the pull because it works from the local catalogue. A failure here is not
        // retried and makes the result false even though the pull went through.
        if (c_.synchronizeCart) {
            QCoro::Task<void> synchronizing = c_.synchronizeCart();
            co_await std::move(synchronizing);
        }
        succeeded = true;
    } catch (...) {
        // The screens keep the copy they have; the result tells the caller the refresh failed.
        posLogger().warning("products_refresh_failed", nullptr, errorText(std::current_exception()));
    }
    // Reached after success and failure alike, since the catch takes every exception; a failed
    // refresh may still have finished some of its steps, so the lists reload either way. The flag
    // goes first, so a request made during the reload is not refused.
    refreshingProducts_ = false;
    if (c_.invalidateProductLists) {
        c_.invalidateProductLists();
    }
    co_return succeeded;
}

QCoro::Task<bool> PosDataActions::refreshProductsOnEntry() {
    const std::shared_ptr<PosDataActions> keep = weak_from_this().lock();
    const std::optional<std::string> storeId = c_.activeStoreId();
    if (!hasStore(storeId) || refreshingProducts_) {
        co_return false;
    }
    bool current = false;
    try {
        // Kept until the check ends: `r` refers into the repository, and the question carries a
        // plain pointer to its catalogue.
        const std::shared_ptr<PosRepository> repository = c_.repository();
        const PosRepositoryCollaborators& r = repository->collaborators();
        CatalogueFreshnessQuestion question{
            .database = r.catalogue ? r.catalogue->database() : nullptr,
            .owner = r.catalogue.get(),
            .storeId = *storeId,
            .session = r.currentSession ? r.currentSession() : std::nullopt,
            .now = DateTime::now(*r.clock),
            .interval = c_.fullCatalogueInterval ? c_.fullCatalogueInterval() : std::chrono::minutes(30)};
        QCoro::Task<bool> checking = catalogueIsCurrent(std::move(question));
        current = co_await std::move(checking);
    } catch (...) {
        // Unknown age: the full refresh decides.
        posLogger().warning("catalogue_age_unknown", nullptr, errorText(std::current_exception()));
    }
    if (current) {
        co_return true;
    }
    // Tests the store and the flag again, so a refresh begun during the age check makes this one
    // return false.
    QCoro::Task<bool> refreshing = refreshProducts();
    co_return co_await std::move(refreshing);
}

QCoro::Task<bool> PosDataActions::refreshCustomers() {
    const std::shared_ptr<PosDataActions> keep = weak_from_this().lock();
    const std::optional<std::string> storeId = c_.activeStoreId();
    if (!hasStore(storeId) || refreshingCustomers_) {
        co_return false;
    }
    refreshingCustomers_ = true;
    bool succeeded = false;
    try {
        const std::shared_ptr<PosRepository> repository = c_.repository();
        QCoro::Task<void> pulling = repository->bootstrapCustomers(*storeId);
        co_await std::move(pulling);
        succeeded = true;
    } catch (...) {
        // As for products: false, and the list reloads what is stored.
        posLogger().warning("customers_refresh_failed", nullptr, errorText(std::current_exception()));
    }
    refreshingCustomers_ = false;
    if (c_.invalidateCustomerLists) {
        c_.invalidateCustomerLists();
    }
    co_return succeeded;
}

void PosDataActions::refreshSales() {
    if (c_.invalidateSalesLists) {
        c_.invalidateSalesLists();
    }
}

const Provider<std::shared_ptr<PosDataActions>> posDataActionsProvider{
    "posDataActionsProvider", [](Ref& ref) {
        ProviderContainer* container = &ref.container();
        // A refresh still running when its container goes (a sign-out, the end of the application)
        // must not reach the container's providers afterwards.
        auto alive = std::make_shared<bool>(true);
        // The callbacks share ownership of the flag, so it can still be read after the container
        // is gone.
        ref.onDispose([alive] { *alive = false; });
        PosDataActionsCollaborators c;
        c.activeStoreId = [container] { return container->read(activeStoreIdProvider); };
        c.activeBranchId = [container] { return container->read(activeBranchIdProvider); };
        c.repository = [container] { return container->read(posRepositoryProvider); };
        // Read on every call, so a changed setting counts from the next check.
        c.fullCatalogueInterval = [container] {
            return std::chrono::minutes(
                container->notifier(appSettingsControllerProvider)->current().syncHeavyIntervalMinutes);
        };
        c.pullInventory = [container, alive](std::string storeId,
                                             std::optional<std::string> branchId) -> QCoro::Task<void> {
            if (!*alive) {
                co_return;
            }
            const auto operations = container->read(operationsRepositoryProvider);
            QCoro::Task<void> pulling =
                operations->bootstrapInventory(std::move(branchId), std::move(storeId));
            co_await std::move(pulling);
        };
        c.synchronizeCart = [container, alive]() -> QCoro::Task<void> {
            if (!*alive) {
                co_return;
            }
            auto controller = container->notifier(cartControllerProvider);
            QCoro::Task<void> synchronizing = controller->synchronizeCartProductSnapshots();
            co_await std::move(synchronizing);
        };
        c.invalidateProductLists = [container, alive] {
            if (!*alive) {
                return;
            }
            container->invalidate(posInventoryBranchStocksProvider);
            container->invalidate(productCategoriesProvider);
            container->invalidate(productCatalogProvider);
            container->invalidate(productCatalogIndexProvider);
            container->invalidate(productSearchIndexProvider);
            container->invalidate(productByIdProvider);
        };
        c.invalidateCustomerLists = [container, alive] {
            if (*alive) {
                container->invalidate(customerDirectoryProvider);
            }
        };
        c.invalidateSalesLists = [container, alive] {
            if (*alive) {
                container->invalidate(salesHistoryProvider);
            }
        };
        c.ownerAlive = [alive] { return *alive; };
        return std::make_shared<PosDataActions>(std::move(c));
    }};

}  // namespace nelvo
