#pragma once

#include "core/network/nelvo_api_retry_interceptor.h"
#include "core/state/provider.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class PosRepository;

// What the refresh actions reach: the active scope, the pulls, the cart and the lists that show
// the refreshed data. The provider wires them to the state container; tests give their own.
struct PosDataActionsCollaborators {
    std::function<std::optional<std::string>()> activeStoreId;
    std::function<std::optional<std::string>()> activeBranchId;
    std::function<std::shared_ptr<PosRepository>()> repository;
    // How long a whole download of the catalogue serves a screen that opens (the heavy sync
    // interval); 30 minutes when not given.
    std::function<std::chrono::minutes()> fullCatalogueInterval;
    // The store's inventory snapshot for the branch (none: every branch); may be empty.
    std::function<QCoro::Task<void>(std::string storeId, std::optional<std::string> branchId)> pullInventory;
    // The cart's product snapshots brought up to date from the local catalogue; may be empty.
    std::function<QCoro::Task<void>()> synchronizeCart;
    // The branch stocks, categories, catalogue and catalogue index lists.
    std::function<void()> invalidateProductLists;
    std::function<void()> invalidateCustomerLists;
    std::function<void()> invalidateSalesLists;
    // Waits between tries; empty: a timer.
    RetryDelay wait;
    // False once the owner of these collaborators is gone (its container disposed): a refresh
    // still running then tries no more and reaches none of them. Empty: always there.
    std::function<bool()> ownerAlive;
};

// The one place screens ask for a full refresh of the store's products or customers. At most one
// refresh of each kind runs at a time: a second request while one runs returns false at once and
// is not queued, since the running refresh ends by reloading the same lists. Held by a shared
// pointer, a running refresh keeps the actions alive until it ends.
class PosDataActions : public std::enable_shared_from_this<PosDataActions> {
public:
    static constexpr int kMaxTries = 3;

    explicit PosDataActions(PosDataActionsCollaborators collaborators);

    // The catalogue and inventory pulled (transient failures tried up to 3 times), the cart's
    // products brought up to date; true when all of that succeeded. Never fails.
    QCoro::Task<bool> refreshProducts();
    // What a screen does when it opens: nothing from the service while the stored catalogue is a
    // whole fetch of this sign-in still inside the full-fetch interval (the sync passes keep it up
    // to date by delta), else `refreshProducts`. True when the stored catalogue may be shown.
    QCoro::Task<bool> refreshProductsOnEntry();
    // One pull of the store's customers, without retries. Never fails.
    QCoro::Task<bool> refreshCustomers();
    // Only reloads the local sales list.
    void refreshSales();

    bool isRefreshingProducts() const { return refreshingProducts_; }
    bool isRefreshingCustomers() const { return refreshingCustomers_; }

    // Runs `action` up to 3 times: a service answer below 500 other than 408 and 429 (or an error
    // without a status) ends at once; other failures wait 600 ms, then 1,200 ms, and try again.
    QCoro::Task<void> _withExponentialRetry(std::function<QCoro::Task<void>()> action);
    static std::chrono::milliseconds retryWait(int failedTries);

private:
    PosDataActionsCollaborators c_;
    bool refreshingProducts_ = false;
    bool refreshingCustomers_ = false;
};

extern const Provider<std::shared_ptr<PosDataActions>> posDataActionsProvider;

}  // namespace nelvo
