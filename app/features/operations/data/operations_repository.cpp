#include "features/operations/data/operations_repository.h"

#include "features/operations/domain/inventory_refresh_merge.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace nelvo {

QCoro::Task<void> OperationsRepository::bootstrapInventory(std::optional<std::string> branchId,
                                                           std::string storeId) {
    if (!refresh_.remote || !refresh_.catalogueProducts) {
        throw std::logic_error("The inventory refresh has no service or catalogue to read.");
    }
    QCoro::Task<std::vector<Json>> fetching = refresh_.remote->fetchInventoryStocks(branchId, storeId);
    std::vector<Json> rows = co_await std::move(fetching);
    QCoro::Task<std::set<std::string>> readingPending = pendingSaleProductIds();
    const std::set<std::string> pending = co_await std::move(readingPending);
    if (!pending.empty()) {
        QCoro::Task<std::map<std::string, std::vector<Json>>> readingStored =
            local_->stockPayloadsByProductId(storeId);
        const std::map<std::string, std::vector<Json>> stored = co_await std::move(readingStored);
        rows = withProtectedLocalStocks(std::move(rows), pending, stored);
    }
    QCoro::Task<std::vector<Json>> overlaying = withCatalogueFigures(std::move(rows));
    rows = co_await std::move(overlaying);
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

QCoro::Task<std::vector<Json>> OperationsRepository::withCatalogueFigures(std::vector<Json> rows) {
    constexpr std::size_t kRowsPerRead = 1000;
    for (std::size_t from = 0; from < rows.size(); from += kRowsPerRead) {
        const std::span<Json> stretch(rows.data() + from, std::min(kRowsPerRead, rows.size() - from));
        std::vector<std::string> ids = inventoryStockProductIds(stretch);
        if (ids.empty()) {
            continue;
        }
        QCoro::Task<std::vector<PosProduct>> reading = refresh_.catalogueProducts(std::move(ids));
        const std::vector<PosProduct> products = co_await std::move(reading);
        overlayInventoryStocksWithProducts(stretch, products);
    }
    co_return rows;
}

}  // namespace nelvo
