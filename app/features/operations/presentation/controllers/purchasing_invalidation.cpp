/*
 * Marks cached provider values stale after a purchasing or transfer write. Each function leaves at
 * once when the container is disposed, then invalidates the lists the write touched, the stock
 * figures and the product behind every line of the record. The record itself supplies the ids, so
 * a record without lines refreshes only the shared providers.
 */
#include "features/operations/presentation/controllers/purchasing_invalidation.h"

#include "core/state/state.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"
#include "features/sale/sale.h"

namespace nelvo {

void invalidateAfterEntryReceipt(ProviderContainer& container, const PurchaseEntryRecord& entry) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(purchaseEntriesProvider);
    container.invalidate(purchaseOrdersProvider);
    container.invalidate(purchaseEntrySearchListProvider);
    container.invalidate(purchaseOrderSearchListProvider);
    container.invalidate(purchaseOrdersIndexProvider);
    // The open detail shows what is still to arrive: a stale one would offer a second receipt.
    container.invalidate(purchaseEntryDetailProvider(entry.id));
    OperationsActions::invalidateStock(container);
    for (const PurchaseLineRecord& line : entry.lines) {
        // Single products are cached per id, so each line's product needs an invalidation of its
        // own.
        container.invalidate(productByIdProvider(line.storeProductId));
    }
}

void invalidateAfterPurchaseReturn(ProviderContainer& container, const PurchaseEntryRecord& entry) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(purchaseReturnsProvider);
    container.invalidate(purchaseReturnSearchListProvider);
    container.invalidate(purchaseEntryDetailProvider(entry.id));
    // Unlike a receipt, a return leaves the entry and order lists alone and names its stock and
    // catalogue providers directly instead of calling invalidateStock.
    container.invalidate(posInventoryBranchStocksProvider);
    container.invalidate(productCatalogProvider);
    for (const PurchaseLineRecord& line : entry.lines) {
        container.invalidate(productByIdProvider(line.storeProductId));
    }
}

void invalidateAfterTransferMove(ProviderContainer& container, const StockTransferRecord& transfer) {
    if (container.isDisposed()) {
        return;
    }
    container.invalidate(transfersProvider);
    OperationsActions::invalidateStock(container);
    for (const StockTransferLineRecord& line : transfer.lines) {
        container.invalidate(productByIdProvider(line.storeProductId));
    }
}

}  // namespace nelvo
