#pragma once

#include <memory>

#include "core/json/json.h"
#include "features/operations/domain/inventory_count_records.h"

#include <QCoroTask>

#include <string>

namespace nelvo {

class ProviderContainer;

// What the operations pages do beyond reading: refresh their lists from the service and drive
// count sessions, then mark stale exactly the lists that changed. Each operation reads the active
// store, the page's branch filter and the repository when it runs; a failure reaches the caller
// and marks nothing stale.
class OperationsActions {
public:
    explicit OperationsActions(ProviderContainer& container) : container_(container) {}

    // Set false once the container that owns these actions is disposed: a request that ends after
    // that touches nothing of it (the container's memory may be gone by then).
    const std::shared_ptr<bool>& containerLive() const { return containerLive_; }

    // The store refreshes do nothing without an active store; suppliers belong to the tenant.
    QCoro::Task<void> refreshInventory();
    QCoro::Task<void> refreshPurchases();
    QCoro::Task<void> refreshSuppliers();
    QCoro::Task<void> refreshTransfers();
    QCoro::Task<void> refreshBranches();
    // Asks nothing and cannot fail: the counting lists reload from the service when next read.
    QCoro::Task<void> refreshInventoryCounting();

    QCoro::Task<InventoryCountSessionRecord> createInventoryCountSession(Json payload);
    QCoro::Task<InventoryCountSessionRecord> updateInventoryCountSession(std::string sessionId, Json payload);
    QCoro::Task<InventoryCountSessionRecord> updateInventoryCountLine(std::string sessionId,
                                                                      std::string lineId, Json payload);
    QCoro::Task<InventoryCountScanResult> scanInventoryCountSession(std::string sessionId, Json payload);
    QCoro::Task<InventoryCountSessionRecord> decideInventoryCountSession(std::string sessionId,
                                                                         std::string decision,
                                                                         std::string reason);
    QCoro::Task<InventoryCountSessionRecord> completeInventoryCountSession(std::string sessionId);
    // Fails before any request without an active store; refreshes the stock of the inventory
    // page's branch filter.
    QCoro::Task<InventoryCountSessionRecord> approveInventoryCountSession(std::string sessionId,
                                                                          Json payload);

    // The stock lists of the operations pages and of the sale screen.
    static void invalidateStock(ProviderContainer& container);
    // The counting workspace's lists and every session's detail and report.
    static void invalidateCounting(ProviderContainer& container);
    // Every operations list, after a sync pass brought new data.
    static void invalidateSynced(ProviderContainer& container);

private:
    static void invalidateSession(ProviderContainer& container, const std::string& sessionId);

    ProviderContainer& container_;
    std::shared_ptr<bool> containerLive_ = std::make_shared<bool>(true);
};

}  // namespace nelvo
