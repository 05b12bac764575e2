/*
 * Turns the active store's branch list and its stock totals into a stream of per-branch
 * statistics. The stream waits for the list, then opens a watch on the totals source for that
 * store, and each report is joined with the list captured when the watch was opened.
 */
#include "features/branches/presentation/branch_providers.h"

#include "core/providers/foundation_providers.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"

namespace nelvo {

const Provider<std::shared_ptr<BranchStockTotalsSource>> branchStockTotalsSourceProvider{
    "branchStockTotalsSourceProvider",
    [](Ref& ref) { return std::make_shared<BranchStockTotalsSource>(ref.read(appDatabaseProvider)); }};

const StreamProvider<std::vector<BranchStat>> branchStatsProvider{
    "branchStatsProvider", [](Ref& ref, StreamSink<std::vector<BranchStat>> sink) {
        const auto storeId = ref.watch(activeStoreIdProvider);
        const AsyncValue<std::vector<BranchOption>> branches = ref.watch(branchOptionsProvider);
        if (branches.hasError()) {
            sink.addError(branches.error());
            return;
        }
        // A reload stops here even while it still carries the old list, because loading is tested
        // first.
        if (branches.isLoading() || !branches.valueOrNull()) {
            return;
        }
        const std::vector<BranchOption> list = *branches.valueOrNull();
        if (list.empty() || !storeId || storeId->empty()) {
            sink.add({});
            return;
        }
        const auto source = ref.watch(branchStockTotalsSourceProvider);
        std::shared_ptr<BranchStockTotalsSource::Watch> watch = source->watchTotals(
            *storeId,
            [sink, list](const BranchStockTotalsSource::Totals& totals) {
                sink.add(branchStatsFor(list, totals));
            },
            [sink, list](std::exception_ptr) { sink.add(branchStatsFor(list, {})); });
        // The handler's copy of the pointer keeps the watch alive after this function returns.
        ref.onDispose([watch]() mutable { watch.reset(); });
    }};

}  // namespace nelvo
