/*
 * Streams the first page of one branch's stock rows, with the key choosing the branch, by opening
 * a repository watch whose callbacks write into the provider's sink.
 */
#include "features/operations/presentation/controllers/inventory_stock_head_provider.h"

#include "features/operations/data/inventory_stock_list.h"
#include "features/operations/data/operations_providers.h"

namespace nelvo {

const Family<StreamProvider<InventoryStockRows>, OptionalKey> inventoryBranchStockHeadProvider{
    "inventoryBranchStockHeadProvider",
    [](Ref& ref, StreamSink<InventoryStockRows> sink, const OptionalKey& branchId) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        // Without a store no watch is opened, and listeners get one empty list instead of waiting.
        if (!storeId || storeId->empty()) {
            sink.add({});
            return;
        }
        // Through the repository the whole list comes from, so the first rows are always its head.
        std::shared_ptr<InventoryStockHeadWatch> watch =
            ref.watch(operationsRepositoryProvider)
                ->watchInventoryStocksHead(
                    branchId.value, *storeId, InventoryStockFilter{}, InventoryStockHeadWatch::kFirstPage,
                    [sink](const InventoryStockRows& rows) { sink.add(rows); },
                    [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
        // The disposer holds the watch after this body returns; the lambda is mutable because it
        // resets its own captured pointer.
        ref.onDispose([watch]() mutable { watch.reset(); });
    }};

}  // namespace nelvo
