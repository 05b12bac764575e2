#pragma once

#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/pos_core/domain/pos_product.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <set>

namespace nelvo {

// What the full inventory refresh reads besides the operations data: the store's catalogue
// products (inactive ones too) and the product ids of sales not yet sent.
struct OperationsRefreshSources {
    std::shared_ptr<OperationsRemoteDataSource> remote;
    std::function<QCoro::Task<std::vector<PosProduct>>(std::string storeId)> catalogueProducts;
    std::function<QCoro::Task<std::set<std::string>>()> pendingSaleProductIds;
};

class OperationsRepository {
public:
    explicit OperationsRepository(std::shared_ptr<OperationsLocalDataSource> local,
                                  OperationsRefreshSources refresh = {})
        : local_(std::move(local)), refresh_(std::move(refresh)) {}

    std::unique_ptr<OperationsLocalDataSource::Watch> watchInventoryStocks(
        std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
        std::function<void(const OperationsLocalDataSource::Records&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchInventoryStocks(std::move(branchId), std::move(storeId), std::move(filter),
                                            std::move(onData), std::move(onError));
    }

    // The full stock refresh of a store (of one branch when `branchId` is not empty): every page of
    // the service's stock rows, the catalogue's figures laid over them, the stored rows of products
    // with unsent sales kept, then the fetched scope replaced. Nothing is written unless every page
    // arrived.
    QCoro::Task<void> bootstrapInventory(std::optional<std::string> branchId, std::string storeId);

private:
    std::shared_ptr<OperationsLocalDataSource> local_;
    OperationsRefreshSources refresh_;
};

}  // namespace nelvo
