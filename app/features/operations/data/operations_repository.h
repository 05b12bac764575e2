#pragma once

#include "features/operations/data/operations_local_data_source.h"

#include <memory>

namespace nelvo {

class OperationsRepository {
public:
    explicit OperationsRepository(std::shared_ptr<OperationsLocalDataSource> local)
        : local_(std::move(local)) {}

    std::unique_ptr<OperationsLocalDataSource::Watch> watchInventoryStocks(
        std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
        std::function<void(const OperationsLocalDataSource::Records&)> onData,
        std::function<void(std::exception_ptr)> onError = {}) {
        return local_->watchInventoryStocks(std::move(branchId), std::move(storeId), std::move(filter),
                                            std::move(onData), std::move(onError));
    }

private:
    std::shared_ptr<OperationsLocalDataSource> local_;
};

}  // namespace nelvo
