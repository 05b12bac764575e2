#include "features/operations/data/operations_repository.h"

#include "features/operations/domain/inventory_refresh_merge.h"

#include <stdexcept>

namespace nelvo {

QCoro::Task<void> OperationsRepository::bootstrapInventory(std::optional<std::string> branchId,
                                                           std::string storeId) {
    if (!refresh_.remote || !refresh_.catalogueProducts) {
        throw std::logic_error("The inventory refresh has no service or catalogue to read.");
    }
    QCoro::Task<std::vector<Json>> fetching = refresh_.remote->fetchInventoryStocks(branchId, storeId);
    std::vector<Json> rows = co_await std::move(fetching);
    QCoro::Task<std::vector<PosProduct>> readingProducts = refresh_.catalogueProducts(storeId);
    const std::vector<PosProduct> products = co_await std::move(readingProducts);
    QCoro::Task<std::set<std::string>> readingPending = pendingSaleProductIds();
    const std::set<std::string> pending = co_await std::move(readingPending);
    if (!pending.empty()) {
        QCoro::Task<std::map<std::string, std::vector<Json>>> readingStored =
            local_->stockPayloadsByProductId(storeId);
        const std::map<std::string, std::vector<Json>> stored = co_await std::move(readingStored);
        rows = withProtectedLocalStocks(std::move(rows), pending, stored);
    }
    rows = mergeInventoryRefreshStocksWithProducts(std::move(rows), products);
    QCoro::Task<void> replacing =
        local_->replaceInventoryStocks(db::InventoryStockScope{storeId, branchId}, std::move(rows));
    co_await std::move(replacing);
    // The refresh brought the service's figures of every product it did not have to protect.
    if (const auto leftOut = leftOutOfPull_.find(storeId); leftOut != leftOutOfPull_.end()) {
        std::erase_if(leftOut->second, [&](const std::string& id) { return !pending.contains(id); });
    }
    QCoro::Task<void> activity = bootstrapInventoryActivity(std::move(branchId), std::move(storeId));
    co_await std::move(activity);
}

}  // namespace nelvo
