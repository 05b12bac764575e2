#include "features/operations/presentation/controllers/inventory_stock_head_provider.h"

#include "features/operations/data/operations_providers.h"

namespace nelvo {

const Family<StreamProvider<InventoryStockRows>, OptionalKey> inventoryBranchStockHeadProvider{
    "inventoryBranchStockHeadProvider",
    [](Ref& ref, StreamSink<InventoryStockRows> sink, const OptionalKey& branchId) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        if (!storeId || storeId->empty()) {
            sink.add({});
            return;
        }
        const auto repository = ref.watch(operationsRepositoryProvider);
        std::shared_ptr<OperationsLocalDataSource::Watch> watch = repository->watchInventoryStocksHead(
            branchId.value, *storeId, {}, OperationsLocalDataSource::kStockFirstPage,
            [sink](const InventoryStockRows& rows) { sink.add(rows); },
            [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
        ref.onDispose([watch]() mutable { watch.reset(); });
    }};

}  // namespace nelvo
