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
    std::set<std::string> pending;
    if (refresh_.pendingSaleProductIds) {
        QCoro::Task<std::set<std::string>> readingPending = refresh_.pendingSaleProductIds();
        pending = co_await std::move(readingPending);
    }
    if (!pending.empty()) {
        QCoro::Task<std::map<std::string, std::vector<Json>>> readingStored =
            local_->stockPayloadsByProductId(storeId);
        const std::map<std::string, std::vector<Json>> stored = co_await std::move(readingStored);
        rows = withProtectedLocalStocks(std::move(rows), pending, stored);
    }
    rows = mergeInventoryRefreshStocksWithProducts(std::move(rows), products);
    QCoro::Task<void> replacing = local_->replaceInventoryStocks(
        db::InventoryStockScope{std::move(storeId), std::move(branchId)}, std::move(rows));
    co_await std::move(replacing);
}

}  // namespace nelvo
